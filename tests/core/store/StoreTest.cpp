// The store through the API the window uses: answers arrive on the UI thread, what is written outlives
// a restart, the cache follows its age and bounds, and faults are told once.

#include "StoreTestSupport.h"

#include "core/store/CacheAge.h"
#include "core/store/DetailCache.h"
#include "core/store/LastPlace.h"
#include "core/store/PageCache.h"
#include "core/store/PosterCache.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/SearchHistory.h"

#include <future>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The range is half open: Links(47, 53) gives the six links from 47 to 52, and equal bounds give
// none.
std::vector<std::string> Links(int from, int to) {
    std::vector<std::string> links;
    for (int i = from; i < to; ++i)
        links.push_back("/html/" + std::to_string(i) + ".html");
    return links;
}

// The second search for a keyword moves it instead of listing it twice, and a removed keyword must
// stay away after the restart. The in-memory list answers at once, while the saved one comes later
// from the store thread.
TEST_F(StoreTest, SearchHistoryIsKeptNewestFirstAcrossARestart) {
    {
        SearchHistory history(Open());
        QSignalSpy changed(&history, &SearchHistory::changed);
        history.add("沙丘", 50);
        history.add("奥本海默", 50);
        history.add("沙丘", 50);
        history.add("芭比", 50);
        EXPECT_EQ(history.keywords(), QStringList({"芭比", "沙丘", "奥本海默"})) << "shown at once";
        history.remove("沙丘");
        // Four adds and one removal make at least five signals. The bound is a minimum because the
        // arrival of the saved history may signal as well.
        EXPECT_GE(changed.count(), 5);
        Settle(CurrentStore());
    }
    SearchHistory history(Open());
    // The saved keywords are delivered through the event loop, so a new SearchHistory can be empty
    // at first and the test has to let events run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !history.keywords().isEmpty(); }, kAnswerWaitMs));
    EXPECT_EQ(history.keywords(), QStringList({"芭比", "奥本海默"}));
    history.trimTo(1);
    EXPECT_EQ(history.keywords(), QStringList({"芭比"}));
    history.clear();
    Settle(CurrentStore());
    EXPECT_TRUE(history.keywords().isEmpty());
    // A second opening shows that the clearing reached the file and not just the list in memory.
    SearchHistory reopened(Open());
    Settle(CurrentStore());
    EXPECT_TRUE(reopened.keywords().isEmpty());
}

TEST_F(StoreTest, ASearchMadeBeforeTheSavedHistoryArrivedJoinsIt) {
    {
        SearchHistory history(Open());
        history.add("旧的", 50);
        Settle(CurrentStore());
    }
    // The edit is made before the store thread has read the saved history.
    Close();
    // No events run between this opening and the add below, so the saved keywords cannot have been
    // delivered yet. When they do arrive they must be joined behind the new one, neither replacing
    // it nor being replaced by it.
    Store& store = Open();
    SearchHistory history(store);
    history.add("新的", 50);
    Settle(store);
    EXPECT_EQ(history.keywords(), QStringList({"新的", "旧的"}));
}

// showPage both asks and records: its answer describes the state before the call, and the links it
// was given count as shown for the next call on the same listing. Repeating a call therefore
// changes its answer, and the order of the calls below matters.
TEST_F(StoreTest, APageShowsWhichReleasesTheListingShowedBeforeAndWhatTheUserDid) {
    Store& store = Open();
    ReleaseMarks marks(store);
    QObject receiver;
    // Answer turns the callback into a return value by waiting for it, so each page is recorded
    // before the next one is asked for.
    const auto show = [&](const Listing& listing, std::vector<std::string> links) {
        return Answer<ShownPage>([&](auto done) { marks.showPage(listing, links, &receiver, done); });
    };

    const ShownPage first = show(Listing::category(2), Links(0, 50));
    EXPECT_FALSE(first.listingSeenBefore);
    ASSERT_EQ(first.releases.size(), 50u);
    for (const ShownRelease& release : first.releases) {
        EXPECT_FALSE(release.shownBefore);
        EXPECT_FALSE(release.marks.any());
    }

    const auto played = marks.mark("/html/3.html", MarkKind::CloudPlayed);
    EXPECT_EQ(played, Now());
    // Moving the test's clock gives the later marks a time of their own, so a mix-up of the two
    // kinds of mark would show.
    Advance(1min);
    marks.mark("/html/3.html", MarkKind::MagnetCopied);
    marks.mark("/html/60.html", MarkKind::Previewed);

    // Three new releases pushed the page down; a search lists some of the same releases.
    const ShownPage again = show(Listing::category(2), Links(47, 53));
    EXPECT_TRUE(again.listingSeenBefore);
    // The first page held links 0 to 49 and this one holds 47 to 52, so the rows for 47, 48 and 49
    // were shown before and the rows for 50, 51 and 52 are new.
    const std::vector<bool> shownBefore = {true, true, true, false, false, false};
    for (std::size_t row = 0; row < shownBefore.size(); ++row)
        EXPECT_EQ(again.releases[row].shownBefore, shownBefore[row]) << row;
    const ShownPage search = show(Listing::search("沙丘"), Links(0, 5));
    EXPECT_FALSE(search.listingSeenBefore);
    EXPECT_FALSE(search.releases[0].shownBefore) << "each listing on its own";
    EXPECT_EQ(search.releases[3].marks[MarkKind::CloudPlayed], played) << "marks belong to the release";
    EXPECT_EQ(search.releases[3].marks[MarkKind::MagnetCopied], played + 1min);
    EXPECT_FALSE(search.releases[3].marks[MarkKind::Previewed].has_value());

    // After a restart.
    Close();
    // The show helper still refers to the marks object of the closed store, so from here on the
    // calls go through the new object.
    ReleaseMarks restarted(Open());
    const auto looked = Answer<std::vector<ReleaseMarkTimes>>([&](auto done) {
        restarted.lookUp({"/html/60.html", "/html/3.html", "/html/4.html"}, &receiver, done);
    });
    ASSERT_EQ(looked.size(), 3u);
    // Answers follow the order of the links asked for, not the order in which they were marked:
    // link 60 was marked a minute after link 3 but stands first here.
    EXPECT_EQ(looked[0][MarkKind::Previewed], played + 1min);
    EXPECT_EQ(looked[1][MarkKind::CloudPlayed], played);
    EXPECT_FALSE(looked[2].any());
    EXPECT_TRUE(Answer<ShownPage>([&](auto done) {
                    restarted.showPage(Listing::category(2), Links(0, 1), &receiver, done);
                })
                    .releases[0]
                    .shownBefore);

    // Clearing drops two kinds of memory, what the listings showed and what the user did. Link 3
    // had both, which makes it the one to ask about.
    restarted.clear();
    const ShownPage cleared = Answer<ShownPage>(
        [&](auto done) { restarted.showPage(Listing::category(2), Links(3, 4), &receiver, done); });
    EXPECT_FALSE(cleared.listingSeenBefore);
    EXPECT_FALSE(cleared.releases[0].marks.any());
}

// Nothing here requires the limit to hold during a run. Links 0 to 4 are shown one second apart,
// and opening the store again with a limit of 3 drops the oldest two, 0 and 1.
TEST_F(StoreTest, TheOldestShownReleasesAreForgottenBeyondTheLimitAtTheNextStart) {
    StoreLimits limits;
    limits.shownEntries = 3;
    QObject receiver;
    {
        ReleaseMarks marks(Open(limits));
        for (int i = 0; i < 5; ++i) {
            Answer<ShownPage>(
                [&](auto done) { marks.showPage(Listing::category(0), Links(i, i + 1), &receiver, done); });
            // Each release needs its own time of showing, or which ones are the oldest would be
            // left open.
            Advance(1s);
        }
    }
    ReleaseMarks marks(Open(limits));
    Settle(CurrentStore());
    Close();
    // The table is read directly once the store has closed, because asking through showPage would
    // itself record the links as shown.
    Database db = Database::openFile(Location().databaseFile, true);
    EXPECT_EQ(
        db.text("SELECT group_concat(link, ' ') FROM (SELECT link FROM shown_releases ORDER BY shown_at)"),
        "/html/2.html /html/3.html /html/4.html");
}

// The age limit belongs to the look-up, not to the stored page: at ten minutes the page is a miss
// for 600 s but still a hit for 3600 s, so a miss must not delete it. Putting the same URL again
// replaces the text and starts its age anew.
TEST_F(StoreTest, ACachedPageShowsWhileItIsYoungerThanTheSettingAndTellsItsAge) {
    PageCache cache(Open());
    QObject receiver;
    const auto lookUp = [&](const std::string& url, std::chrono::seconds maxAge) {
        return Answer<std::optional<CachedPage>>(
            [&](auto done) { cache.lookUp(url, maxAge, &receiver, done); });
    };
    const std::string url = "http://site.test/list.php?class=2&page=3";
    EXPECT_FALSE(lookUp(url, 600s).has_value());
    const std::string body = "<html>第 3 页" + std::string(100000, 'x') + "</html>";
    cache.put(url, body);
    // The test's clock moves when it is advanced, so this is the very time the page was put, and
    // the hit can be compared with it exactly.
    const auto fetchedAt = Now();
    Advance(9min);
    const std::optional<CachedPage> hit = lookUp(url, 600s);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->text, body);
    EXPECT_EQ(hit->fetchedAt, fetchedAt);
    EXPECT_EQ(cacheAgeText(Now() - hit->fetchedAt), "缓存于 9 分钟前");
    Advance(1min);
    EXPECT_FALSE(lookUp(url, 600s).has_value()) << "ten minutes old";
    EXPECT_TRUE(lookUp(url, 3600s).has_value()) << "a longer setting";
    cache.put(url, "newer");
    EXPECT_EQ(lookUp(url, 600s)->text, "newer");
    cache.clear();
    EXPECT_FALSE(lookUp(url, 3600s).has_value());
}

// A look-up has two ways to end, the store's answer or the bound of 100 ms, and its callback must
// run once whichever comes first. A bound that passes also marks the store as lagging, so later
// look-ups do not each wait again until the store has caught up.
TEST_F(StoreTest, ALoadWaitsForTheCacheNoLongerThanItsBoundAndNotAgainWhileTheStoreLags) {
    StoreLimits limits;
    limits.longestCacheWait = 100ms;
    PageCache cache(Open(limits));
    QObject receiver;
    cache.put("http://site.test/a", "page a");
    const auto lookUpA = [&] {
        // A miss becomes an empty text here, so comparing with the page's text also checks that
        // there was a hit.
        return Answer<std::optional<CachedPage>>(
                   [&](auto done) { cache.lookUp("http://site.test/a", 3600s, &receiver, done); })
            .value_or(CachedPage{})
            .text;
    };
    // An answer in time: once its bound has passed, the next look-up is asked, not a miss.
    EXPECT_EQ(lookUpA(), "page a");
    // Twice the bound is 200 ms. If the bound of the answered look-up were still to take effect,
    // the store would now count as lagging and the next look-up would miss.
    QTest::qWait(2 * limits.longestCacheWait.count());
    EXPECT_EQ(lookUpA(), "page a") << "an answer in time was taken for a late one";
    // The store thread held up (a file system that does not answer) until the test lets it go.
    std::promise<void> letGo;
    // The task blocks the store thread, so work posted after it queues up behind it. The future is
    // shared because a shared future can be copied, and so can the lambda that holds it.
    CurrentStore().post(StoreArea::Pages, [held = letGo.get_future().share()](StoreWorker&) { held.wait(); });
    int answers = 0;
    // Starting with a page makes the miss visible: the value is empty only if the callback has set
    // it so.
    std::optional<CachedPage> first = CachedPage{"not answered", {}};
    cache.lookUp("http://site.test/a", 3600s, &receiver, [&](std::optional<CachedPage> page) {
        ++answers;
        first = std::move(page);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, kAnswerWaitMs));
    EXPECT_FALSE(first.has_value()) << "a miss after the bound";
    // While the store lags, the next look-up is a miss at once, after the call returns.
    bool second = false;
    cache.lookUp("http://site.test/a", 3600s, &receiver, [&](std::optional<CachedPage> page) {
        second = true;
        EXPECT_FALSE(page.has_value());
    });
    // Even a miss that is known at once is not delivered from inside lookUp. A caller can finish
    // its own setup after the call, and the callback comes with the next turn of the event loop.
    EXPECT_FALSE(second);
    QCoreApplication::processEvents();
    EXPECT_TRUE(second);
    // Let go, the late answer is dropped and the cache answers again.
    letGo.set_value();
    // The held look-up now gets its real answer. The count must stay at 1, or the callback would
    // run a second time for a load that has moved on.
    Settle(CurrentStore());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(lookUpA(), "page a");
}

// Three limits work together: at most 3 pages, at most 2500 bytes in all and at most 1500 bytes
// for one page. When a limit is passed, the oldest pages go first.
TEST_F(StoreTest, ThePageCacheKeepsTheNewestWithinItsCountAndBytes) {
    StoreLimits limits;
    limits.pageEntries = 3;
    limits.pageBytes = 2500;
    limits.largestPage = 1500;
    PageCache cache(Open(limits));
    QObject receiver;
    const auto kept = [&](const std::string& url) {
        return Answer<std::optional<CachedPage>>(
                   [&](auto done) { cache.lookUp(url, 3600s, &receiver, done); })
            .has_value();
    };
    const auto put = [&](const std::string& url, std::size_t bytes) {
        cache.put(url, std::string(bytes, 'p'));
        // A second between puts gives each page a distinct time, so which one is oldest is never a
        // tie.
        Advance(1s);
    };
    put("a", 100);
    put("b", 100);
    put("c", 100);
    put("d", 100);
    EXPECT_FALSE(kept("a")) << "beyond the count";
    EXPECT_TRUE(kept("b") && kept("c") && kept("d"));
    // With e stored, the pages are e, d and c: 1400 + 100 + 100 = 1600 bytes, within both limits.
    // It takes f to pass the byte limit.
    put("e", 1400);
    put("f", 1050);
    // Newest first: f 1050, e 2450, then d would pass 2500 bytes though the count allows it.
    EXPECT_FALSE(kept("d")) << "beyond the bytes";
    EXPECT_TRUE(kept("e") && kept("f"));
    // At 1600 bytes g would fit the total on its own but is over the size for one page. It must be
    // refused before anything makes room for it, so e and f stay.
    put("g", 1600);
    EXPECT_FALSE(kept("g")) << "larger than any listing";
    EXPECT_TRUE(kept("e") && kept("f"));
}

// Windows does not let a folder be deleted while the program holds the database in it.
#ifndef _WIN32
TEST_F(StoreTest, ADeletedCacheFolderIsAMissAndTheCacheStartsAgain) {
    PageCache cache(Open());
    DetailCache details(CurrentStore());
    QObject receiver;
    cache.put("a", "page a");
    details.put("/html/1.html", {"t", "magnet:?xt=1", "p.jpg"});
    Settle(CurrentStore());
    // Committed, as after the batch delay; then the user clears the cache folder.
    Close();
    Store& store = Open();
    PageCache reopened(store);
    DetailCache reopenedDetails(store);
    // This hit shows that the page is on disk and that the reopened store can read it. Without it
    // the misses below would prove nothing.
    EXPECT_TRUE(Answer<std::optional<CachedPage>>([&](auto done) {
                    reopened.lookUp("a", 3600s, &receiver, done);
                }).has_value());
    // On POSIX systems an open file stays readable after its name is deleted, so an untouched
    // connection could go on answering from the removed database. The store has to notice that its
    // file is gone.
    fs::remove_all(Dir() / "cache");
    EXPECT_FALSE(Answer<std::optional<CachedPage>>([&](auto done) {
                     reopened.lookUp("a", 3600s, &receiver, done);
                 }).has_value());
    EXPECT_FALSE(Answer<std::vector<std::optional<DetailLinks>>>(
                     [&](auto done) { reopenedDetails.lookUp({"/html/1.html"}, &receiver, done); })[0]
                     .has_value());
    // Storing now needs the folder and the database to be made again, and the user's deletion must
    // not be told as a problem.
    reopened.put("b", "page b");
    EXPECT_EQ(
        Answer<std::optional<CachedPage>>([&](auto done) { reopened.lookUp("b", 3600s, &receiver, done); })
            .value_or(CachedPage{})
            .text,
        "page b");
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join("\n").toStdString();
}
#endif

// Damage is met while pages are being looked up, and a cache can be fetched again, so the file is
// set aside and an empty one takes its place. Many look-ups meet the same damage, but the user is
// told once.
TEST_F(StoreTest, APageCacheFoundDamagedIsMovedAsideOnceAndStartsAfresh) {
    QObject receiver;
    std::vector<std::string> urls;
    {
        PageCache cache(Open());
        for (int i = 0; i < 40; ++i) {
            urls.push_back("http://site.test/list.php?page=" + std::to_string(i));
            cache.put(urls.back(), std::string(3000, static_cast<char>('a' + i % 26)));
        }
        Settle(CurrentStore());
    }
    const fs::path file = Dir() / "cache" / "pages.db";
    // The store must be closed before the file is read and overwritten, or it could write to the
    // file at the same time.
    Close();
    std::string bytes = ReadBytes(file).value_or("");
    ASSERT_GT(bytes.size(), 100000u);
    // The middle half is overwritten, from one quarter to three quarters of the file. The start
    // stays as it was, so the file still begins like a database and the damage lies among its
    // contents.
    bytes.replace(bytes.size() / 4, bytes.size() / 2, std::string(bytes.size() / 2, '\xff'));
    WriteBytes(file, bytes);

    PageCache cache(Open());
    int hits = 0;
    for (const std::string& url : urls)
        hits += Answer<std::optional<CachedPage>>([&](auto done) {
                    cache.lookUp(url, 3600s, &receiver, done);
                }).has_value();
    // How many pages are still found depends on where the damage falls, so the test asks only that
    // some are lost.
    EXPECT_LT(hits, 40);
    const QStringList problems = Problems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("页面缓存文件已损坏，已改名为 pages.db-damaged-"))
        << problems[0].toStdString();
    cache.put("new", "a new page");
    EXPECT_EQ(
        Answer<std::optional<CachedPage>>([&](auto done) { cache.lookUp("new", 3600s, &receiver, done); })
            .value_or(CachedPage{})
            .text,
        "a new page");
    // The file's new name stands between the sentence's first blank and the full-width comma after
    // it. The first section takes what follows the blank, the second cuts it at the comma.
    const QString movedTo = problems[0].section(' ', 1, 1).section(QStringLiteral("，"), 0, 0);
    EXPECT_EQ(ReadBytes(Dir() / "cache" / movedTo.toStdString()), bytes) << "kept as it was";
}

// SQLite normally keeps the space of deleted rows inside the file for reuse, so clearing alone
// need not make the file smaller; compacting gives the space back.
TEST_F(StoreTest, ACacheClearedAndCompactedShrinksItsFileToWhatItHolds) {
    const auto folderBytes = [&] {
        std::uintmax_t bytes = 0;
        // Every regular file directly in the folder counts, so side files kept next to a database
        // are part of the size too.
        for (const fs::directory_entry& entry : fs::directory_iterator(Dir() / "cache"))
            if (entry.is_regular_file()) bytes += entry.file_size();
        return bytes;
    };
    Store& store = Open();
    PageCache pages(store);
    DetailCache details(store);
    for (int i = 0; i < 40; ++i) {
        pages.put("http://site.test/list.php?page=" + std::to_string(i), std::string(50'000, 'p'));
        details.put("/html/" + std::to_string(i) + ".html",
                    {"t", "magnet:?xt=" + std::string(2000, 'm'), "p"});
    }
    // The store is compacted before both measurements, so the drop between them comes from the
    // clearing and not from the compacting alone.
    store.compact(StoreArea::Pages);
    Settle(store);
    const std::uintmax_t full = folderBytes();
    // 40 pages of 50,000 bytes are 2,000,000 bytes, and the detail links and the database's own
    // structure come on top.
    ASSERT_GT(full, 2'000'000u);
    pages.clear();
    details.clear();
    store.compact(StoreArea::Pages);
    Settle(store);
    EXPECT_LT(folderBytes(), 100'000u) << "of " << full << " bytes";
    QObject receiver;
    EXPECT_FALSE(Answer<std::optional<CachedPage>>([&](auto done) {
                     pages.lookUp("http://site.test/list.php?page=1", 3600s, &receiver, done);
                 }).has_value());
    pages.put("a", "page a");
    EXPECT_EQ(Answer<std::optional<CachedPage>>([&](auto done) { pages.lookUp("a", 3600s, &receiver, done); })
                  .value_or(CachedPage{})
                  .text,
              "page a");
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join("\n").toStdString();
}

// Answers come in the order asked, one for each link. An empty result reads the same as a link
// never stored, so a page that gave nothing does not count as known.
TEST_F(StoreTest, DetailResultsAreKeptByDetailLink) {
    DetailCache cache(Open());
    QObject receiver;
    const DetailLinks first{"http://site.test/down.php?id=1", "magnet:?xt=urn:btih:1", "http://img/1.jpg"};
    cache.put("/html/1.html", first);
    cache.put("/html/2.html", {}); // a page that gave nothing
    const auto found = Answer<std::vector<std::optional<DetailLinks>>>([&](auto done) {
        cache.lookUp({"/html/2.html", "/html/1.html", "/html/3.html"}, &receiver, done);
    });
    ASSERT_EQ(found.size(), 3u);
    EXPECT_FALSE(found[0].has_value());
    ASSERT_TRUE(found[1].has_value());
    EXPECT_EQ(found[1]->torrentLink, first.torrentLink);
    EXPECT_EQ(found[1]->magnetLink, first.magnetLink);
    EXPECT_EQ(found[1]->posterUrl, first.posterUrl);
    EXPECT_FALSE(found[2].has_value());
    cache.clear();
    EXPECT_FALSE(Answer<std::vector<std::optional<DetailLinks>>>(
                     [&](auto done) { cache.lookUp({"/html/1.html"}, &receiver, done); })[0]
                     .has_value());
}

// Three posters of 1000 bytes fill the bound of 3000. Looking up a makes the order of use b, c, a,
// so putting d drops b. Looking up c then leaves a, d, c, and that order must survive the restart,
// where e drops a.
TEST_F(StoreTest, PostersAreFilesBoundedLeastRecentlyUsedFirst) {
    StoreLimits limits;
    limits.posterBytes = 3000;
    QObject receiver;
    const auto poster = [](char fill) { return QByteArray(1000, fill); };
    {
        PosterCache posters(Open(limits));
        const auto lookUp = [&](const std::string& url) {
            return Answer<std::optional<QByteArray>>(
                [&](auto done) { posters.lookUp(url, &receiver, done); });
        };
        posters.put("http://img/a.jpg", poster('a'));
        posters.put("http://img/b.jpg", poster('b'));
        posters.put("http://img/c.jpg", poster('c'));
        EXPECT_EQ(lookUp("http://img/a.jpg"), poster('a')); // a is now the most recently used
        posters.put("http://img/d.jpg", poster('d'));
        EXPECT_FALSE(lookUp("http://img/b.jpg").has_value());
        EXPECT_EQ(lookUp("http://img/c.jpg"), poster('c'));
        // One byte over the whole bound: making room for it would empty the cache and still not be
        // enough, so it is refused and the others stay.
        posters.put("http://img/huge.jpg", QByteArray(3001, 'h'));
        EXPECT_FALSE(lookUp("http://img/huge.jpg").has_value()) << "larger than the whole cache";
        Settle(CurrentStore());
    }
    // The folder is the index: after a restart the bound still counts every file, the order their use.
    PosterCache posters(Open(limits));
    const auto lookUp = [&](const std::string& url) {
        return Answer<std::optional<QByteArray>>([&](auto done) { posters.lookUp(url, &receiver, done); });
    };
    posters.put("http://img/e.jpg", poster('e'));
    EXPECT_FALSE(lookUp("http://img/a.jpg").has_value());
    EXPECT_EQ(lookUp("http://img/d.jpg"), poster('d'));
    EXPECT_EQ(lookUp("http://img/c.jpg"), poster('c'));
    EXPECT_EQ(fs::file_size(Dir() / "cache" / "posters" / posterFileName("http://img/e.jpg")), 1000u);
    // The folder holds the three posters d, c and e and nothing else, so no separate index file
    // lies beside them.
    EXPECT_EQ(DirectoryNames(Dir() / "cache" / "posters").size(), 3u);

    // With no index to go stale, a file deleted from outside is simply a miss and not a problem to
    // tell.
    fs::remove(Dir() / "cache" / "posters" / posterFileName("http://img/d.jpg"));
    EXPECT_FALSE(lookUp("http://img/d.jpg").has_value()) << "deleted by the user";
#ifndef _WIN32 // Windows refuses to delete the folder while the database in it is open
    fs::remove_all(Dir() / "cache");
    EXPECT_FALSE(lookUp("http://img/c.jpg").has_value());
#endif
    // Where the folder was removed above, this put has to make it again before it can write.
    posters.put("http://img/f.jpg", poster('f'));
    EXPECT_EQ(lookUp("http://img/f.jpg"), poster('f'));
    posters.clear();
    Settle(CurrentStore());
    EXPECT_TRUE(DirectoryNames(Dir() / "cache" / "posters").empty());
    EXPECT_TRUE(Problems().isEmpty()) << Problems().join("\n").toStdString();
}

TEST_F(StoreTest, TheLastPlaceComesBackAfterARestart) {
    // The length is given because the data begins with a zero byte, where reading it as a C string
    // would stop. Header state is binary and must come back whole.
    const QByteArray header("\x00\xff header state", 16);
    {
        LastPlace place(Open());
        // Before loading has finished the values are empty in any case, so only the empty answers
        // after it show that nothing was saved.
        ASSERT_TRUE(QTest::qWaitFor([&] { return place.isLoaded(); }, kAnswerWaitMs));
        EXPECT_FALSE(place.listing().has_value());
        EXPECT_FALSE(place.viewLayout(ReleaseView::Split).has_value());
        EXPECT_TRUE(place.windowGeometry().isEmpty());
        place.setListing({Listing::search("沙丘"), "3"});
        place.setViewLayout(ReleaseView::WholeName, {header, 4, Qt::DescendingOrder});
        place.setWindowGeometry("geometry");
        EXPECT_EQ(place.windowGeometry(), "geometry") << "at once";
        Settle(CurrentStore());
    }
    LastPlace place(Open());
    // The spy is set up before events run again, so the signal cannot be missed.
    QSignalSpy loaded(&place, &LastPlace::loaded);
    // A change made before the saved place arrives is not overwritten by it.
    place.setWindowGeometry("moved since");
    ASSERT_TRUE(loaded.wait(kAnswerWaitMs));
    // The saved place is joined value by value: the window geometry keeps the newer change, while
    // the listing and the layout, untouched in this run, come from the file. A layout never saved
    // for a view stays absent.
    EXPECT_EQ(place.listing(), (LastListing{Listing::search("沙丘"), "3"}));
    EXPECT_EQ(place.viewLayout(ReleaseView::WholeName), (ViewLayout{header, 4, Qt::DescendingOrder}));
    EXPECT_FALSE(place.viewLayout(ReleaseView::Split).has_value());
    EXPECT_EQ(place.windowGeometry(), "moved since");
    place.setListing({Listing::category(11), ""});
    EXPECT_EQ(place.listing(), (LastListing{Listing::category(11), ""}));
}

TEST_F(StoreTest, AReadOnlyDatabaseIsToldOnceAndTheRunStillRemembers) {
    {
        SearchHistory history(Open());
        history.add("旧的", 50);
        Settle(CurrentStore());
    }
    // The database has to exist with a keyword in it before it loses its write permission, so that
    // reading the old and failing to write the new can be told apart.
    fs::permissions(Location().databaseFile,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Store& store = Open();
    SearchHistory history(store);
    ReleaseMarks marks(store);
    QObject receiver;
    // History and marks both write in each round, making six writes that meet the same fault. They
    // share one area of the store, so one sentence is expected for all of them.
    for (int i = 0; i < 3; ++i) {
        history.add("新的" + QString::number(i), 50);
        marks.mark("/html/1.html", MarkKind::Previewed);
    }
    Settle(store);
    EXPECT_EQ(history.keywords(), QStringList({"新的2", "新的1", "新的0", "旧的"}));
    const auto looked = Answer<std::vector<ReleaseMarkTimes>>(
        [&](auto done) { marks.lookUp({"/html/1.html"}, &receiver, done); });
    // The mark could not be written to the file, so this answer comes from what the run itself
    // remembers.
    EXPECT_TRUE(looked.at(0).any());
    EXPECT_EQ(Problems(), QStringList({"浏览记录无法保存：数据库文件只读"}));
    Close();
    // With the permission back this is an ordinary opening. Finding the old keyword alone shows
    // that the new ones had lived only in the earlier run's memory.
    fs::permissions(Location().databaseFile, fs::perms::owner_write, fs::perm_options::add);
    SearchHistory after(Open());
    Settle(CurrentStore());
    EXPECT_EQ(after.keywords(), QStringList({"旧的"})) << "the file was not written";
}

TEST_F(StoreTest, ADamagedDatabaseIsToldOnceWithTheNameItWasMovedTo) {
    // The folder is normally made when the store opens, so the test has to make it to place a bad
    // file there first.
    fs::create_directories(Location().databaseFile.parent_path());
    WriteBytes(Location().databaseFile, "garbage, not a database");
    Open();
    Close();
    const QStringList problems = Problems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("浏览记录文件已损坏，已改名为 pianta.db-damaged-"))
        << problems[0].toStdString();
    // The two names are the file moved aside and the new database. Closing must leave no side file
    // behind, or there would be more.
    EXPECT_EQ(DirectoryNames(Location().databaseFile.parent_path()).size(), 2u);
}

} // namespace
} // namespace pianta::test
