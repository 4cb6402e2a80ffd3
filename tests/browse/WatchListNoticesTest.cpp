// What the watch list tells of new releases: one notification a check that found untold ones, the
// summary for the tray's tooltip, nothing told twice (not across a restart, not after the user looked),
// and nothing popping up with notifications off.

#include "browse/watch/WatchNotices.h"
#include "support/WatchRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// Keeps the notifications in the order they came but only the latest summary, so a test can count
// the first and compare the second. The unnamed middle string of notify is dropped. An empty
// summary means either cleared or never set.
class RecordingNotifier : public WatchNotifier {
  public:
    struct Notice {
        Listing item;
        QString text;
    };
    std::vector<Notice> notices;
    QString summary;
    void notify(const Listing& item, const QString&, const QString& text) override {
        notices.push_back({item, text});
    }
    void setSummary(const QString& text) override { summary = text; }
};

const Listing kHero = Listing::search("英雄");

TEST(WatchListNoticesTest, NamesTheItemAndTheCount) {
    EXPECT_EQ(newReleasesNotice(kHero, 3), QStringLiteral("订阅「英雄」：3 条新发布"));
    EXPECT_EQ(newReleasesNotice(Listing::category(2), 1), QStringLiteral("订阅「欧美电影」：1 条新发布"));
    // A count of zero gives an empty text, not a line saying zero; the test below relies on that
    // once the user has looked.
    EXPECT_EQ(newReleasesSummary(0), QString());
    EXPECT_EQ(newReleasesSummary(5), QStringLiteral("订阅：5 条新发布"));
}

TEST(WatchListNoticesTest, EachNewReleaseIsToldOnceAndNotAgainOnceLookedAt) {
    WatchRun run;
    RecordingNotifier notifier;
    // Declared after the run and the notifier it is given, so it is destroyed before both.
    WatchNotices notices(*run.watch, *run.checker, notifier);
    ASSERT_EQ(run.watch->follow(kHero), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    EXPECT_TRUE(notifier.notices.empty()) << "the first check told what was there already";

    run.browse.site.grow(1, "英雄", 3);
    ASSERT_TRUE(run.nextCheck());
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].item, kHero);
    EXPECT_EQ(notifier.notices[0].text, QStringLiteral("订阅「英雄」：3 条新发布"));
    EXPECT_EQ(notifier.summary, QStringLiteral("订阅：3 条新发布"));
    // Telling empties the untold count but leaves the releases counted as new, which is why one
    // more release later gives a notice of 1 and a summary of 3 + 1 = 4.
    EXPECT_EQ(run.item(kHero).untold, 0);

    // Nothing new: nothing told; one more: told alone, the summary counts all not looked at.
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(notifier.notices.size(), 1u);
    run.browse.site.grow(1, "英雄", 1);
    ASSERT_TRUE(run.nextCheck());
    ASSERT_EQ(notifier.notices.size(), 2u);
    EXPECT_EQ(notifier.notices[1].text, QStringLiteral("订阅「英雄」：1 条新发布"));
    EXPECT_EQ(notifier.summary, QStringLiteral("订阅：4 条新发布"));

    // Looking clears the four counted, and the summary empties without a further check. The check
    // after it must add no third notice.
    run.watch->lookedAt(kHero);
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(notifier.summary, QString());
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(notifier.notices.size(), 2u);
}

TEST(WatchListNoticesTest, WhatARunFoundAndDidNotTellIsToldAtTheNextStartOnce) {
    QTemporaryDir folder;
    const std::filesystem::path storeFolder(folder.path().toStdString());
    Clock::WallTime ended;
    {
        // A run without notices (it ended before telling).
        WatchRun first(storeFolder);
        ASSERT_EQ(first.watch->follow(kHero), WatchListStore::FollowResult::Followed);
        ASSERT_TRUE(first.nextCheck());
        first.browse.site.grow(1, "英雄", 2);
        ASSERT_TRUE(first.nextCheck());
        // No notices object listens in this run, so both releases stay untold in the store folder
        // that the runs below open again.
        ASSERT_EQ(first.reports.back().counts.untold, 2);
        ended = first.browse.clock.now();
    }
    // The first pass tells both releases in one notice; the second opens the same folder and must
    // tell none, as the first pass's telling was kept. The summary stays at 2 in both because
    // nobody looked.
    for (const std::size_t expected : {1u, 0u}) {
        WatchRun next(storeFolder, ended + 1min);
        RecordingNotifier notifier;
        WatchNotices notices(*next.watch, *next.checker, notifier);
        // No check is driven here: the notice has to come from the start alone.
        ASSERT_TRUE(next.settle());
        ASSERT_EQ(notifier.notices.size(), expected);
        EXPECT_EQ(notifier.summary, QStringLiteral("订阅：2 条新发布"));
        ended = next.browse.clock.now();
    }
}

TEST(WatchListNoticesTest, WithNotificationsOffNothingPopsUpAndNothingPilesUp) {
    WatchRun run;
    RecordingNotifier notifier;
    WatchNotices notices(*run.watch, *run.checker, notifier);
    // Off before the first check, so both releases are found while nothing may pop up; the summary
    // is still kept up to date.
    notices.setEnabled(false);
    ASSERT_EQ(run.watch->follow(kHero), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    run.browse.site.grow(1, "英雄", 2);
    ASSERT_TRUE(run.nextCheck());
    EXPECT_TRUE(notifier.notices.empty());
    EXPECT_EQ(notifier.summary, QStringLiteral("订阅：2 条新发布"));
    notices.setEnabled(true);
    // Had the two releases been left untold while off, this check would bring them up now.
    ASSERT_TRUE(run.nextCheck());
    EXPECT_TRUE(notifier.notices.empty()) << "switched on, the releases found while off were told";
}

} // namespace
} // namespace pianta::test
