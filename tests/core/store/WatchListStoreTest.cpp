// The watch list's store through the API the checker and the panel use: every table across a restart,
// each within its limit (the oldest out, by the order things came in, whatever the clock says), a
// check's results kept whole or not at all, each auto-send once across a restart, the database of the
// previous version upgraded in place, a store that cannot write going on in memory.

#include "StoreTestSupport.h"

#include "core/store/Database.h"
#include "core/store/LastPlace.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/Schema.h"
#include "core/store/SearchHistory.h"
#include "core/store/StoreTime.h"
#include "core/store/WatchListStore.h"
#include "support/Fixtures.h"

#include <limits>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const Listing kHero = Listing::search("英雄");
const Listing kFilms = Listing::category(3);

std::string LinkOf(int i) {
    return "/html/" + std::to_string(i) + ".html";
}

std::vector<std::string> LinksOf(int from, int to) {
    std::vector<std::string> links;
    for (int i = from; i < to; ++i)
        links.push_back(LinkOf(i));
    return links;
}

Release ReleaseOf(int i) {
    Release release;
    release.link = LinkOf(i);
    release.published = "2026-12-14 21:0" + std::to_string(i % 10);
    release.title = "英雄 " + std::to_string(i);
    release.year = "2026";
    release.quality = "BD1080P";
    release.tracks = "Mandarin.CHS";
    release.name = "英雄." + std::to_string(i) + ".2026.BD1080P.Mandarin.CHS";
    release.size = std::to_string(i) + ".2GB";
    return release;
}

std::vector<Release> ReleasesOf(int from, int to) {
    std::vector<Release> releases;
    for (int i = to - 1; i >= from; --i) // newest first, as the site lists them
        releases.push_back(ReleaseOf(i));
    return releases;
}

SendRecord SendOf(int i, const Listing& item, SendStatus status, WatchTime at) {
    SendRecord record;
    record.release = LinkOf(i);
    record.item = item.key();
    record.status = status;
    record.attempts = status == SendStatus::Waiting ? 0 : 1;
    record.queuedAt = at;
    if (status == SendStatus::Sent) record.sentAt = at + 1s;
    return record;
}

std::vector<std::string> LinksIn(const std::vector<FoundRelease>& found) {
    std::vector<std::string> links;
    for (const FoundRelease& release : found)
        links.push_back(release.release.link);
    return links;
}

std::vector<std::string> ReleasesIn(const std::vector<SendRecord>& records) {
    std::vector<std::string> releases;
    for (const SendRecord& record : records)
        releases.push_back(record.release);
    return releases;
}

class WatchListStoreTest : public StoreTest {
  protected:
    // A store over the test's folder and the watch list over it, its items read.
    WatchListStore& OpenWatch(StoreLimits limits = {}) {
        watch_.reset();
        Store& store = Open(limits);
        watch_ = std::make_unique<WatchListStore>(store);
        Settle(store);
        EXPECT_TRUE(watch_->isLoaded());
        return *watch_;
    }
    void CloseWatch() {
        watch_.reset();
        Close();
    }
    void TearDown() override {
        watch_.reset();
        StoreTest::TearDown();
    }

    WatchCounts Keep(CheckResults results) {
        return Answer<WatchCounts>(
            [&](auto done) { watch_->keepCheck(std::move(results), &receiver_, done); });
    }
    // A check that read the links and found the releases new.
    WatchCounts Check(const Listing& item, std::vector<std::string> seen, std::vector<Release> found = {},
                      std::vector<SendRecord> sends = {}) {
        CheckResults results;
        results.item = item;
        results.record = watch_->item(item) ? watch_->item(item)->record : CheckRecord{};
        results.record =
            recordCheck(results.record, {CheckOutcome::Kind::Rows, {}, !results.record.baselined}, Now());
        results.seen = std::move(seen);
        results.found = std::move(found);
        results.sends = std::move(sends);
        return Keep(std::move(results));
    }
    std::optional<std::vector<bool>> Seen(const Listing& item, std::vector<std::string> links) {
        return Answer<std::optional<std::vector<bool>>>(
            [&](auto done) { watch_->seenAmong(item, std::move(links), &receiver_, done); });
    }
    // How many of the links the item has seen.
    int SeenCount(const Listing& item, std::vector<std::string> links) {
        const std::optional<std::vector<bool>> seen = Seen(item, std::move(links));
        EXPECT_TRUE(seen.has_value());
        return seen ? static_cast<int>(std::count(seen->begin(), seen->end(), true)) : -1;
    }
    std::vector<FoundRelease> Found(const Listing& item) {
        return Answer<std::vector<FoundRelease>>([&](auto done) { watch_->found(item, &receiver_, done); });
    }
    std::vector<SendRecord> Sends() {
        return Answer<std::vector<SendRecord>>([&](auto done) { watch_->loadSends(&receiver_, done); });
    }
    bool KeepSends(std::vector<SendRecord> records) {
        return Answer<bool>([&](auto done) { watch_->keepSends(std::move(records), &receiver_, done); });
    }
    WatchListStore& Watch() { return *watch_; }

  private:
    std::unique_ptr<WatchListStore> watch_;
    QObject receiver_;
};

TEST_F(WatchListStoreTest, EveryTableComesBackAfterARestart) {
    const WatchRules rules{"-TC \"国语 中字\"", 1080, false};
    const WatchTime followedAt = Now();
    {
        WatchListStore& watch = OpenWatch();
        EXPECT_TRUE(watch.items().empty());
        QSignalSpy changed(&watch, &WatchListStore::changed);
        EXPECT_EQ(watch.follow(kHero, rules, true), WatchListStore::FollowResult::Followed);
        EXPECT_EQ(watch.follow(kFilms), WatchListStore::FollowResult::Followed);
        EXPECT_EQ(watch.follow(kHero), WatchListStore::FollowResult::AlreadyFollowed);
        EXPECT_EQ(watch.follow(Listing::category(12)), WatchListStore::FollowResult::NotFollowable);
        EXPECT_EQ(watch.follow(Listing::search("  ")), WatchListStore::FollowResult::NotFollowable);
        ASSERT_EQ(watch.items().size(), 2u) << "at once";
        EXPECT_GE(changed.count(), 2);

        // The first check marks what is there as seen; the next finds two new, queued for sending.
        EXPECT_EQ(Check(kHero, LinksOf(0, 50)).newReleases, 0);
        Advance(30min);
        const WatchCounts counts = Check(
            kHero, LinksOf(0, 52), ReleasesOf(50, 52),
            {SendOf(51, kHero, SendStatus::Waiting, Now()), SendOf(50, kHero, SendStatus::Waiting, Now())});
        EXPECT_TRUE(counts.kept);
        EXPECT_EQ(counts.newReleases, 2);
        EXPECT_EQ(counts.untold, 2);
        EXPECT_EQ(watch.item(kHero)->newReleases, 2);
        // A failed check of the category: its record alone.
        CheckResults failed;
        failed.item = kFilms;
        failed.record = recordCheck({}, {CheckOutcome::Kind::Failed, "载入失败：HTTP 500", false}, Now());
        EXPECT_TRUE(Keep(failed).kept);
        ASSERT_TRUE(KeepSends({SendOf(51, kHero, SendStatus::Sent, Now())}));
    }
    WatchListStore& watch = OpenWatch();
    ASSERT_EQ(watch.items().size(), 2u);
    const WatchItem& hero = watch.items()[0];
    EXPECT_EQ(hero.listing, kHero) << "in the order followed";
    EXPECT_EQ(hero.rules, rules);
    EXPECT_TRUE(hero.autoSend);
    EXPECT_EQ(hero.followedAt, followedAt);
    EXPECT_EQ(hero.record.lastCheck, Now());
    EXPECT_EQ(hero.record.lastRows, Now());
    EXPECT_TRUE(hero.record.baselined);
    EXPECT_EQ(hero.newReleases, 2);
    EXPECT_EQ(hero.untold, 2);
    const WatchItem& films = watch.items()[1];
    EXPECT_EQ(films.listing, kFilms);
    EXPECT_EQ(films.rules, WatchRules{});
    EXPECT_FALSE(films.autoSend);
    EXPECT_EQ(films.record.failures, 1);
    EXPECT_EQ(films.record.failure, "载入失败：HTTP 500");
    EXPECT_FALSE(films.record.baselined);

    const std::vector<bool> seen =
        Seen(kHero, {LinkOf(0), LinkOf(51), LinkOf(52)}).value_or(std::vector<bool>{});
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Seen(kFilms, {LinkOf(0)}), std::vector<bool>{false}) << "each item its own";

    const std::vector<FoundRelease> found = Found(kHero);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].release, ReleaseOf(51)) << "newest first, every field";
    EXPECT_EQ(found[1].release, ReleaseOf(50));
    EXPECT_EQ(found[0].foundAt, Now());
    EXPECT_FALSE(found[0].told);
    EXPECT_FALSE(found[0].lookedAt);

    const std::vector<SendRecord> sends = Sends();
    ASSERT_EQ(ReleasesIn(sends), (std::vector<std::string>{LinkOf(51), LinkOf(50)})) << "in the order queued";
    EXPECT_EQ(sends[0], SendOf(51, kHero, SendStatus::Sent, Now()));
    EXPECT_EQ(sends[1], SendOf(50, kHero, SendStatus::Waiting, Now()));

    // Told in a notification, then looked at: nothing is new or to be told, after a restart too.
    watch.told(kHero);
    EXPECT_EQ(watch.item(kHero)->untold, 0) << "at once";
    EXPECT_EQ(watch.item(kHero)->newReleases, 2);
    Settle(CurrentStore());
    EXPECT_TRUE(Found(kHero)[0].told);
    watch.lookedAt(kHero);
    EXPECT_EQ(watch.item(kHero)->newReleases, 0);
    CloseWatch();
    WatchListStore& again = OpenWatch();
    EXPECT_EQ(again.item(kHero)->newReleases, 0);
    EXPECT_EQ(again.item(kHero)->untold, 0);
    const std::vector<FoundRelease> lookedAt = Found(kHero);
    ASSERT_EQ(lookedAt.size(), 2u) << "still listed for the panel";
    EXPECT_TRUE(lookedAt[0].lookedAt && lookedAt[1].lookedAt);
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join('\n').toStdString();
}

TEST_F(WatchListStoreTest, EachTableKeepsItsNewestWithinItsLimit) {
    StoreLimits limits;
    limits.watch.items = 2;
    limits.watch.seenPerItem = 6;
    limits.watch.foundPerItem = 3;
    limits.watch.found = 5;
    limits.watch.sends = 3;
    WatchListStore& watch = OpenWatch(limits);
    ASSERT_EQ(watch.follow(kHero), WatchListStore::FollowResult::Followed);
    ASSERT_EQ(watch.follow(kFilms), WatchListStore::FollowResult::Followed);
    EXPECT_EQ(watch.follow(Listing::category(4)), WatchListStore::FollowResult::TooMany);

    // Seen: the ones read longest ago go; a release read again is kept.
    Check(kHero, LinksOf(0, 4));
    Check(kHero, LinksOf(2, 6));
    Check(kHero, LinksOf(6, 8));
    EXPECT_EQ(Seen(kHero, LinksOf(0, 8)),
              (std::vector<bool>{false, false, true, true, true, true, true, true}));

    // Found: three an item, five in all, the oldest out.
    Check(kHero, {}, ReleasesOf(10, 12));
    Check(kHero, {}, ReleasesOf(12, 14));
    EXPECT_EQ(LinksIn(Found(kHero)), (std::vector<std::string>{LinkOf(13), LinkOf(12), LinkOf(11)}));
    const WatchCounts films = Check(kFilms, {}, ReleasesOf(20, 23));
    EXPECT_EQ(films.newReleases, 3);
    EXPECT_EQ(LinksIn(Found(kHero)), (std::vector<std::string>{LinkOf(13), LinkOf(12)}));
    EXPECT_EQ(watch.item(kHero)->newReleases, 2) << "the other item's count follows";
    EXPECT_EQ(LinksIn(Found(kFilms)), (std::vector<std::string>{LinkOf(22), LinkOf(21), LinkOf(20)}));

    // Sends: the oldest finished go first, then the oldest of those still to send.
    ASSERT_TRUE(KeepSends(
        {SendOf(30, kHero, SendStatus::Sent, Now()), SendOf(31, kHero, SendStatus::Waiting, Now()),
         SendOf(32, kHero, SendStatus::GaveUp, Now()), SendOf(33, kHero, SendStatus::Sending, Now())}));
    EXPECT_EQ(ReleasesIn(Sends()), (std::vector<std::string>{LinkOf(31), LinkOf(32), LinkOf(33)}));
    ASSERT_TRUE(KeepSends(
        {SendOf(34, kHero, SendStatus::Waiting, Now()), SendOf(35, kHero, SendStatus::Sending, Now())}));
    EXPECT_EQ(ReleasesIn(Sends()), (std::vector<std::string>{LinkOf(33), LinkOf(34), LinkOf(35)}));

    // A file of a run with larger limits is brought within smaller ones at the next start.
    limits.watch.seenPerItem = 2;
    limits.watch.found = 1;
    limits.watch.items = 1;
    WatchListStore& smaller = OpenWatch(limits);
    EXPECT_EQ(smaller.items().size(), 1u) << "no more than the limit read (none is dropped)";
    EXPECT_EQ(Seen(kHero, LinksOf(0, 8)),
              (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_TRUE(Found(kHero).empty()) << "the newest found release is the category's";
    EXPECT_EQ(smaller.item(kHero)->newReleases, 0);
    Close();
    Database db = Database::openFile(Location().databaseFile, true);
    EXPECT_EQ(db.integer("SELECT count(*) FROM watch_items"), 2);
    EXPECT_EQ(db.text("SELECT group_concat(link) FROM watch_found"), LinkOf(22));
}

TEST_F(WatchListStoreTest, ACheckIsKeptWholeOrNotAtAll) {
    WatchListStore& watch = OpenWatch();
    watch.follow(kHero, {}, true);
    Check(kHero, LinksOf(0, 10));
    const CheckRecord before = watch.item(kHero)->record;
    Advance(30min);
    // Its last release is one the store refuses (a link past the longest value it takes): the record,
    // the releases seen, the others found and the sends queued go with it.
    std::vector<Release> found = ReleasesOf(10, 13);
    found.back().link = "/html/" + std::string(2 << 20, 'x');
    std::vector<std::string> seen = LinksOf(0, 13);
    seen.back() = found.back().link;
    EXPECT_FALSE(
        Check(kHero, seen, found,
              {SendOf(11, kHero, SendStatus::Waiting, Now()), SendOf(12, kHero, SendStatus::Waiting, Now())})
            .kept);
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 13)), 10);
    EXPECT_TRUE(Found(kHero).empty());
    EXPECT_TRUE(Sends().empty());
    CloseWatch();
    WatchListStore& again = OpenWatch();
    EXPECT_EQ(again.item(kHero)->record, before);
    EXPECT_EQ(again.item(kHero)->newReleases, 0);
    // The store is not given up for it: the next check is kept on the disk.
    EXPECT_TRUE(Check(kHero, LinksOf(0, 12), ReleasesOf(10, 12)).kept);
    CloseWatch();
    OpenWatch();
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 12)), 12);
    EXPECT_EQ(LinksIn(Found(kHero)), (std::vector<std::string>{LinkOf(11), LinkOf(10)}));
}

TEST_F(WatchListStoreTest, AnItemUnfollowedOrItsAutoSendOffDropsWhatItSawFoundAndHasNotSent) {
    WatchListStore& watch = OpenWatch();
    watch.follow(kHero, {}, true);
    watch.follow(kFilms, {}, true);
    Check(kHero, LinksOf(0, 5), ReleasesOf(3, 5),
          {SendOf(1, kHero, SendStatus::Waiting, Now()), SendOf(2, kHero, SendStatus::GaveUp, Now()),
           SendOf(3, kHero, SendStatus::Sending, Now()), SendOf(4, kHero, SendStatus::Sent, Now())});
    Check(kFilms, LinksOf(0, 5), ReleasesOf(0, 2),
          {SendOf(5, kFilms, SendStatus::Waiting, Now()), SendOf(6, kFilms, SendStatus::Sent, Now())});

    watch.unfollow(kHero);
    EXPECT_EQ(watch.item(kHero), nullptr) << "at once";
    EXPECT_EQ(Seen(kHero, LinksOf(0, 5)), std::nullopt) << "not followed: no answer rather than all new";
    EXPECT_TRUE(Found(kHero).empty());
    // What was sent, or may have been, stays: it is never sent twice.
    EXPECT_EQ(ReleasesIn(Sends()), (std::vector<std::string>{LinkOf(3), LinkOf(4), LinkOf(5), LinkOf(6)}));
    // A check that ran while it was unfollowed keeps nothing.
    CheckResults late;
    late.item = kHero;
    late.seen = LinksOf(0, 5);
    late.found = ReleasesOf(3, 5);
    EXPECT_FALSE(Keep(late).kept);
    EXPECT_EQ(Seen(kHero, LinksOf(0, 5)), std::nullopt);

    // Followed again, it starts afresh.
    ASSERT_EQ(watch.follow(kHero), WatchListStore::FollowResult::Followed);
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 5)), 0);
    EXPECT_EQ(watch.item(kHero)->record, CheckRecord{});

    // Auto-send switched off: what the item queued and did not send goes, the rest of it stays.
    const WatchRules rules{"1080P", 0, true};
    watch.setRules(kFilms, rules, false);
    EXPECT_EQ(watch.item(kFilms)->rules, rules);
    EXPECT_EQ(ReleasesIn(Sends()), (std::vector<std::string>{LinkOf(3), LinkOf(4), LinkOf(6)}));
    EXPECT_EQ(SeenCount(kFilms, LinksOf(0, 5)), 5);
    EXPECT_EQ(Found(kFilms).size(), 2u);
    CloseWatch();
    WatchListStore& again = OpenWatch();
    ASSERT_EQ(again.items().size(), 2u);
    EXPECT_EQ(again.items()[0].listing, kFilms);
    EXPECT_EQ(again.items()[0].rules, rules);
    EXPECT_FALSE(again.items()[0].autoSend);
    EXPECT_EQ(again.items()[1].listing, kHero);
}

TEST_F(WatchListStoreTest, EachReleaseIsSentOnceAcrossARestartEvenOneKeptAsBeingSent) {
    WatchListStore& watch = OpenWatch();
    watch.follow(kHero, {}, true);
    watch.follow(kFilms, {}, true);
    Check(kHero, LinksOf(0, 3));
    SendLedger ledger;
    for (int i = 3; i < 6; ++i)
        ASSERT_TRUE(ledger.queue(LinkOf(i), kHero.key(), Now()));
    std::vector<SendRecord> queued = ledger.records();
    Check(kHero, LinksOf(0, 6), ReleasesOf(3, 6), queued);

    // Sent: 3 added, 4 handed to the client when the program ended; 5 still waits.
    ledger.sending(LinkOf(3));
    ledger.sending(LinkOf(4));
    ASSERT_TRUE(KeepSends({*ledger.find(LinkOf(3)), *ledger.find(LinkOf(4))}));
    // Kept on the disk before the answer, not in a batch still to come.
    {
        Database reader = Database::openFile(Location().databaseFile, true);
        EXPECT_EQ(reader.integer("SELECT count(*) FROM watch_sends WHERE status = 1"), 2);
    }
    ledger.finished(LinkOf(3), SendResult::Added, {}, Now());
    ASSERT_TRUE(KeepSends({*ledger.find(LinkOf(3))}));
    CloseWatch();

    OpenWatch();
    const std::vector<SendRecord> kept = Sends();
    ASSERT_EQ(ReleasesIn(kept), (std::vector<std::string>{LinkOf(3), LinkOf(4), LinkOf(5)}));
    EXPECT_EQ(kept[0].status, SendStatus::Sent);
    EXPECT_EQ(kept[0].sentAt, Now());
    EXPECT_EQ(kept[1].status, SendStatus::Sending) << "in doubt: comes back as it was kept";
    EXPECT_EQ(kept[1].attempts, 1);
    EXPECT_EQ(kept[2].status, SendStatus::Waiting);
    SendLedger restarted(kept);
    EXPECT_EQ(restarted.due(kHero.key()), (std::vector<std::string>{LinkOf(4), LinkOf(5)}))
        << "the one in doubt is sent again, for the client's duplicate check to answer";
    // Found again by another item, a release is not queued again, the one sent least of all.
    EXPECT_FALSE(restarted.queue(LinkOf(3), kFilms.key(), Now()));
    EXPECT_FALSE(restarted.queue(LinkOf(4), kFilms.key(), Now()));
    EXPECT_TRUE(restarted.due(kFilms.key()).empty());
}

TEST_F(WatchListStoreTest, ADatabaseOfThePreviousVersionIsUpgradedInPlaceKeepingWhatItHeld) {
    // history-v1.db: made by the program before the watch list (schema version 1), with two searches,
    // a release shown in a search and its magnet link copied, and the last place on page 2 of category 3.
    fs::create_directories(Location().databaseFile.parent_path());
    WriteBytes(Location().databaseFile, ReadFixture("history-v1.db"));
    {
        Database old = Database::openFile(Location().databaseFile, true);
        ASSERT_EQ(old.integer("PRAGMA user_version"), 1);
    }
    Store& store = Open();
    SearchHistory history(store);
    ReleaseMarks marks(store);
    LastPlace place(store);
    WatchListStore watch(store);
    Settle(store);
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join('\n').toStdString();
    EXPECT_EQ(DirectoryNames(Location().databaseFile.parent_path()),
              (std::vector<std::string>{"pianta.db", "pianta.db-shm", "pianta.db-wal"}))
        << "upgraded in place, nothing moved aside";
    EXPECT_EQ(history.keywords(), QStringList({"沙丘", "英雄"}));
    QObject receiver;
    const ShownPage shown = Answer<ShownPage>([&](auto done) {
        marks.showPage(Listing::search("英雄"), {"/html/1.html", "/html/3.html"}, &receiver, done);
    });
    EXPECT_TRUE(shown.listingSeenBefore);
    ASSERT_EQ(shown.releases.size(), 2u);
    EXPECT_TRUE(shown.releases[0].shownBefore);
    EXPECT_EQ(shown.releases[0].marks[MarkKind::MagnetCopied],
              std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)));
    EXPECT_EQ(place.listing(), (LastListing{Listing::category(3), "2"}));
    // A mark the old file had no column for is kept beside the old ones.
    const auto pushed = marks.mark("/html/1.html", MarkKind::Pushed);
    const std::vector<ReleaseMarkTimes> looked = Answer<std::vector<ReleaseMarkTimes>>(
        [&](auto done) { marks.lookUp({"/html/1.html"}, &receiver, done); });
    ASSERT_EQ(looked.size(), 1u);
    EXPECT_EQ(looked[0][MarkKind::Pushed], pushed);
    EXPECT_EQ(looked[0][MarkKind::MagnetCopied], shown.releases[0].marks[MarkKind::MagnetCopied]);
    EXPECT_TRUE(watch.items().empty());
    watch.follow(kHero);
    Settle(store);
    Close();
    {
        Database upgraded = Database::openFile(Location().databaseFile, true);
        EXPECT_EQ(upgraded.integer("PRAGMA user_version"), historySchema().version());
        EXPECT_EQ(upgraded.text("PRAGMA integrity_check"), "ok");
    }
    // The upgraded file is the program's own from now on: opened as it is, the watch list in it.
    WatchListStore& again = OpenWatch();
    ASSERT_EQ(again.items().size(), 1u);
    EXPECT_EQ(again.items()[0].listing, kHero);
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join('\n').toStdString();
}

TEST_F(WatchListStoreTest, AReadOnlyStoreIsToldOnceAndTheWatchListGoesOnForTheRun) {
    {
        WatchListStore& watch = OpenWatch();
        watch.follow(kHero);
        Check(kHero, LinksOf(0, 10));
        CloseWatch();
    }
    fs::permissions(Location().databaseFile,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WatchListStore& watch = OpenWatch();
    ASSERT_EQ(watch.items().size(), 1u) << "what was kept still shows";
    Advance(30min);
    EXPECT_TRUE(Check(kHero, LinksOf(0, 12), ReleasesOf(10, 12)).kept);
    EXPECT_EQ(watch.follow(kFilms), WatchListStore::FollowResult::Followed);
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 12)), 12) << "nothing told twice in this run";
    EXPECT_EQ(Found(kHero).size(), 2u);
    EXPECT_EQ(Problems(), QStringList({"浏览记录无法保存：数据库文件只读"}));
    CloseWatch();
    fs::permissions(Location().databaseFile, fs::perms::owner_write, fs::perm_options::add);
    WatchListStore& after = OpenWatch();
    EXPECT_EQ(after.items().size(), 1u) << "the file was not written";
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 12)), 10);
}

TEST_F(WatchListStoreTest, AWriteRefusedWhileTheProgramRunsIsToldOnceAndTheRunGoesOnInMemory) {
    WatchListStore& watch = OpenWatch();
    watch.follow(kHero);
    Check(kHero, LinksOf(0, 10));
    // Another program takes the database's write lock and keeps it.
    Database other = Database::openFile(Location().databaseFile, false);
    other.execute("BEGIN EXCLUSIVE");
    Advance(30min);
    EXPECT_TRUE(Check(kHero, LinksOf(0, 12), ReleasesOf(10, 12)).kept);
    EXPECT_EQ(Problems(), QStringList({"浏览记录无法保存：数据库正被另一个程序使用"}));
    Advance(30min);
    EXPECT_EQ(Check(kHero, LinksOf(0, 13), ReleasesOf(12, 13)).newReleases, 3);
    watch.lookedAt(kHero);
    watch.follow(kFilms);
    Settle(CurrentStore());
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 13)), 13) << "what this run saw is not told again";
    EXPECT_EQ(LinksIn(Found(kHero)), (std::vector<std::string>{LinkOf(12), LinkOf(11), LinkOf(10)}));
    EXPECT_EQ(watch.item(kHero)->newReleases, 0);
    // The lock let go, the run stays in memory; nothing more is told.
    other.execute("COMMIT");
    EXPECT_EQ(Check(kHero, LinksOf(0, 14), ReleasesOf(13, 14)).newReleases, 1);
    EXPECT_EQ(Problems().size(), 1);
    CloseWatch();
    // What came before the fault is on the disk.
    WatchListStore& after = OpenWatch();
    ASSERT_EQ(after.items().size(), 1u);
    EXPECT_EQ(SeenCount(kHero, LinksOf(0, 14)), 10);
    EXPECT_TRUE(Found(kHero).empty());
}

TEST_F(WatchListStoreTest, StoredTimesStaySaneWhenTheClockGoesBackOrAFileHoldsTimesNoClockGives) {
    StoreLimits limits;
    limits.watch.seenPerItem = 4;
    limits.watch.foundPerItem = 2;
    {
        WatchListStore& watch = OpenWatch(limits);
        watch.follow(kHero);
        Check(kHero, LinksOf(0, 2), ReleasesOf(0, 2));
        // The clock set back a year: what comes after is still the newest.
        Advance(-24h * 365);
        Check(kHero, LinksOf(2, 4), ReleasesOf(2, 3));
        Check(kHero, LinksOf(4, 5), ReleasesOf(4, 5));
        EXPECT_EQ(Seen(kHero, LinksOf(0, 5)), (std::vector<bool>{false, true, true, true, true}));
        EXPECT_EQ(LinksIn(Found(kHero)), (std::vector<std::string>{LinkOf(4), LinkOf(2)}));
        EXPECT_EQ(watch.item(kHero)->record.lastCheck, Now()) << "as the clock says";
        CloseWatch();
    }
    const std::string highest = std::to_string(std::numeric_limits<std::int64_t>::max());
    const std::string lowest = std::to_string(std::numeric_limits<std::int64_t>::min());
    {
        Database db = Database::openFile(Location().databaseFile, false);
        db.execute("UPDATE watch_items SET followed_at = " + lowest + ", last_check = " + highest +
                   ", last_rows = -1, empty_since = " + highest + ", failures = " + highest +
                   ";"
                   "UPDATE watch_found SET found_at = " +
                   highest +
                   ";"
                   "UPDATE watch_found SET found_order = " +
                   highest + " WHERE link = '" + LinkOf(4) +
                   "';"
                   "INSERT INTO watch_sends VALUES('" +
                   LinkOf(9) + "', 'search:英雄', " + highest + ", 7, " + lowest + ", '', " + lowest + ", " +
                   highest + ", 1);");
    }
    WatchListStore& watch = OpenWatch(limits);
    ASSERT_EQ(watch.items().size(), 1u);
    const WatchItem& hero = watch.items()[0];
    EXPECT_EQ(hero.followedAt, std::nullopt) << "a time not known";
    EXPECT_EQ(hero.record.lastCheck, std::nullopt);
    EXPECT_EQ(hero.record.lastRows, std::nullopt);
    EXPECT_EQ(hero.record.emptySince, std::nullopt);
    EXPECT_EQ(hero.record.failures, std::numeric_limits<int>::max());
    EXPECT_TRUE(hero.record.baselined);
    const std::vector<FoundRelease> found = Found(kHero);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].foundAt, std::nullopt);
    const std::vector<SendRecord> sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].status, SendStatus::GaveUp) << "sent or not is not known: not sent on its own again";
    EXPECT_EQ(sends[0].attempts, 0);
    EXPECT_EQ(sends[0].queuedAt, WatchTime{});
    EXPECT_EQ(sends[0].sentAt, std::nullopt);
    // Orders at the end of their range: the next check's come after them, within the limits.
    EXPECT_TRUE(
        Check(kHero, LinksOf(5, 7), ReleasesOf(5, 7), {SendOf(5, kHero, SendStatus::Waiting, Now())}).kept);
    EXPECT_EQ(Found(kHero).size(), 2u);
    EXPECT_EQ(SeenCount(kHero, LinksOf(5, 7)), 2);
    EXPECT_EQ(ReleasesIn(Sends()), (std::vector<std::string>{LinkOf(5), LinkOf(9)}));
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join('\n').toStdString();
}

} // namespace
} // namespace pianta::test
