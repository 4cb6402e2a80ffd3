// The watch list's checker over the browsing library's fakes: the demo site in memory (growing when a
// test adds releases), a clock the test advances, the drained task runner and a store in a folder of the
// test's. Each check is driven by moving the clock to the checker's next timer.

#include "core/store/WatchListStore.h"
#include "core/watch/CheckRecord.h"
#include "support/WatchRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> linksOf(const std::vector<Release>& releases) {
    std::vector<std::string> links;
    for (const Release& release : releases)
        links.push_back(release.link);
    return links;
}

// The category box's first entry: the site's category 1.
const Listing kFirstCategory = Listing::category(0);
constexpr int kFirstCategorySortId = 1;

TEST(WatchListCheckerTest, FirstCheckIsTheBaselineLaterOnesFindWhatIsNew) {
    WatchRun run;
    const Listing hero = Listing::search("英雄");
    ASSERT_EQ(run.watch->follow(hero), WatchListStore::FollowResult::Followed);
    ASSERT_EQ(run.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);

    // The first check of each marks what is there as seen: nothing is new.
    ASSERT_TRUE(run.nextCheck());
    ASSERT_TRUE(run.nextCheck());
    for (const CheckReport& report : run.reports) {
        EXPECT_EQ(report.fresh, 0);
        EXPECT_TRUE(report.outcome.madeBaseline || report.outcome.kind == CheckOutcome::Kind::NoRows);
        EXPECT_EQ(run.requestsOfLastCheck().size(), 1u) << "a first check reads its first page only";
    }
    EXPECT_TRUE(run.item(kFirstCategory).record.baselined);

    // Two releases named for the keyword arrive (in category 1 as well): each item finds them, once.
    const std::vector<std::string> added = run.browse.site.grow(kFirstCategorySortId, "英雄", 2);
    ASSERT_EQ(added.size(), 2u);
    const std::vector<std::string> newestFirst{added[1], added[0]};
    ASSERT_TRUE(run.nextCheck());
    ASSERT_TRUE(run.nextCheck());
    for (const CheckReport& report : std::vector(run.reports.end() - 2, run.reports.end())) {
        EXPECT_EQ(report.fresh, 2) << report.item.key();
        EXPECT_EQ(linksOf(report.found), newestFirst);
        EXPECT_EQ(report.counts.newReleases, 2);
        EXPECT_EQ(report.counts.untold, 2);
    }
    EXPECT_EQ(run.item(hero).newReleases, 2);
    std::vector<std::string> kept;
    for (const FoundRelease& row : run.found(hero))
        kept.push_back(row.release.link);
    EXPECT_EQ(kept, newestFirst);

    // Seen once, never new again; the count stays until the user looks.
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(run.reports.back().fresh, 0);
    EXPECT_EQ(run.reports.back().counts.newReleases, 2);
}

TEST(WatchListCheckerTest, ReadsTheNextPageWhileAllIsNewUpToThree) {
    WatchRun run;
    ASSERT_EQ(run.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());

    struct Case {
        int added;
        std::size_t pages;
        int fresh;
    };
    // 50 a page: 10 new leave page 1 mostly old; 60 fill it and reach into page 2; 200 would need four.
    for (const Case& step : {Case{10, 1, 10}, Case{60, 2, 60}, Case{200, 3, 150}}) {
        for (int left = step.added; left > 0; left -= 100)
            ASSERT_EQ(
                static_cast<int>(run.browse.site.grow(kFirstCategorySortId, "", std::min(left, 100)).size()),
                std::min(left, 100));
        ASSERT_TRUE(run.nextCheck());
        EXPECT_EQ(run.requestsOfLastCheck().size(), step.pages) << step.added << " added";
        EXPECT_EQ(run.reports.back().fresh, step.fresh) << step.added << " added";
    }
    // The pages of one check keep the site's pace between them.
    ASSERT_GE(run.requestsOfLastCheck().size(), 2u);
}

TEST(WatchListCheckerTest, TheItemsRulesChooseWhatIsFound) {
    WatchRun run;
    WatchRules rules;
    rules.filter = QStringLiteral("-英雄");
    ASSERT_EQ(run.watch->follow(kFirstCategory, rules), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    run.browse.site.grow(kFirstCategorySortId, "英雄", 2);
    const std::vector<std::string> plain = run.browse.site.grow(kFirstCategorySortId, "", 1);
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(linksOf(run.reports.back().found), plain);
    EXPECT_EQ(run.reports.back().counts.newReleases, 1);
}

TEST(WatchListCheckerTest, ASiteThatFailsBacksTheItemOffAndShowsWhy) {
    WatchRun run;
    ASSERT_EQ(run.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    run.browse.site.failEverything("无法连接服务器");
    // Every check after the first failure waits twice as long as the one before, up to six hours.
    std::vector<std::chrono::minutes> gaps;
    for (int failure = 0; failure < 6; ++failure) {
        ASSERT_TRUE(run.nextCheck());
        EXPECT_EQ(run.reports.back().outcome.kind, CheckOutcome::Kind::Failed);
        gaps.push_back(std::chrono::duration_cast<std::chrono::minutes>(
            run.starts.back().at - run.starts[run.starts.size() - 2].at));
        EXPECT_EQ(run.requestsOfLastCheck().size(), 1u);
    }
    for (std::size_t i = 2; i < gaps.size(); ++i)
        EXPECT_EQ(gaps[i], std::min<std::chrono::minutes>(gaps[i - 1] * 2, kLongestBackoff)) << i;
    EXPECT_EQ(gaps.back(), kLongestBackoff);
    const CheckRecord& record = run.item(kFirstCategory).record;
    EXPECT_EQ(record.failures, 6);
    EXPECT_EQ(record.failure, "无法连接服务器");
    EXPECT_EQ(healthOf(record, ListingKind::Category, run.browse.clock.now()), ItemHealth::Failing);

    // Back: what came meanwhile is new, and the item is fine again.
    run.browse.site.failEverything("");
    run.browse.site.grow(kFirstCategorySortId, "", 3);
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(run.reports.back().fresh, 3);
    EXPECT_EQ(run.item(kFirstCategory).record.failures, 0);
    EXPECT_EQ(healthOf(run.item(kFirstCategory).record, ListingKind::Category, run.browse.clock.now()),
              ItemHealth::Fine);
}

TEST(WatchListCheckerTest, ALaterPageThatFailsKeepsNothingOfTheCheck) {
    WatchRun run;
    ASSERT_EQ(run.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    run.browse.site.grow(kFirstCategorySortId, "", 60);
    run.browse.site.fail("index.php?sort_id=1&page=2", "HTTP 502");
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(run.reports.back().outcome.kind, CheckOutcome::Kind::Failed);
    EXPECT_EQ(run.item(kFirstCategory).newReleases, 0);
    // Nothing of page 1 was marked seen: the next check finds all 60.
    run.browse.site.forget("index.php?sort_id=1&page=2");
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(run.reports.back().fresh, 60);
}

TEST(WatchListCheckerTest, EmptyPagesForHoursShowOnTheItemWithoutBackingOff) {
    WatchRun run;
    ASSERT_EQ(run.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    run.browse.site.serve("index.php?sort_id=1", run.browse.site.pageText("index.php?sort_id=1&page=9999"));
    for (int check = 0; check < 6; ++check) {
        ASSERT_TRUE(run.nextCheck());
        EXPECT_EQ(run.reports.back().outcome.kind, CheckOutcome::Kind::NoRows);
    }
    const auto period = run.starts.back().at - run.starts[run.starts.size() - 2].at;
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::minutes>(period), kDefaultCheckInterval);
    EXPECT_EQ(healthOf(run.item(kFirstCategory).record, ListingKind::Category, run.browse.clock.now()),
              ItemHealth::EmptyForLong);
}

TEST(WatchListCheckerTest, ASlowSiteHoldsTheNextCheckBackUntilItAnswers) {
    WatchRun run;
    for (const Listing& item : {kFirstCategory, Listing::category(1), Listing::category(2)})
        ASSERT_EQ(run.watch->follow(item), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.settle());
    // The first check's page never comes while the runner is not run: hours pass, no other request goes.
    run.browse.clock.advance(1min);
    ASSERT_EQ(run.starts.size(), 1u);
    run.browse.clock.advance(5h);
    EXPECT_EQ(run.starts.size(), 1u);
    EXPECT_EQ(run.browse.runner.pending(), 1u);
    EXPECT_TRUE(run.browse.site.requests().empty());
    ASSERT_TRUE(run.nextCheck());
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(run.browse.site.requests().size(), 2u);
}

TEST(WatchListCheckerTest, NoCheckWhileTheUsersLoadRunsNorWithinItsCooldown) {
    WatchRun run;
    ASSERT_EQ(run.watch->follow(Listing::search("英雄")), WatchListStore::FollowResult::Followed);
    // The user searches before the first check could go; the load's page waits on the runner for an hour.
    run.browse.controller.search(QStringLiteral("1080"));
    ASSERT_TRUE(run.browse.awaitStore([&] { return run.browse.runner.pending() > 0; }));
    run.browse.clock.advance(1h);
    EXPECT_TRUE(run.starts.empty()) << "a check started during the user's load";
    ASSERT_TRUE(run.browse.runner.runOne());
    ASSERT_TRUE(run.nextCheck());
    const std::vector<std::string> requests = run.browse.site.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string base = run.browse.site.baseUrl();
    EXPECT_EQ(requests[0], "/" + SiteAddresses(base).search("1080").substr(base.size()))
        << "the user's first";

    // The user's search just before a check of another item is due: the check waits out its cooldown.
    run.browse.clock.advance(1min);
    ASSERT_TRUE(run.browse.search(QStringLiteral("2160")));
    const Clock::WallTime searched = run.browse.clock.now();
    ASSERT_EQ(run.watch->follow(Listing::search("1080")), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.nextCheck());
    EXPECT_EQ(run.starts.back().item, Listing::search("1080"));
    EXPECT_GE(run.starts.back().at - searched, kSearchCooldown);
}

TEST(WatchListCheckerTest, ARestartGoesOnWhereTheLastRunEnded) {
    QTemporaryDir folder;
    const std::filesystem::path storeFolder(folder.path().toStdString());
    std::vector<std::string> added;
    Clock::WallTime ended;
    {
        WatchRun first(storeFolder);
        ASSERT_EQ(first.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);
        ASSERT_TRUE(first.nextCheck());
        added = first.browse.site.grow(kFirstCategorySortId, "", 2);
        ASSERT_TRUE(first.nextCheck());
        ASSERT_EQ(first.reports.back().fresh, 2);
        ended = first.browse.clock.now();
    }
    // The next run starts a minute later: the item is not checked at once, nothing seen is new again.
    WatchRun second(storeFolder, ended + 1min);
    ASSERT_TRUE(second.watch->item(kFirstCategory));
    EXPECT_TRUE(second.item(kFirstCategory).record.baselined);
    EXPECT_EQ(second.item(kFirstCategory).newReleases, 2);
    ASSERT_TRUE(second.checker->nextCheckAt().has_value());
    EXPECT_GT(*second.checker->nextCheckAt(), ended + 10min);
    // The second run's site holds the releases the first added, as the real one would, and one more.
    ASSERT_EQ(second.browse.site.grow(kFirstCategorySortId, "", 2), added);
    const std::vector<std::string> later = second.browse.site.grow(kFirstCategorySortId, "", 1);
    ASSERT_TRUE(second.nextCheck());
    EXPECT_EQ(linksOf(second.reports.back().found), later);
    EXPECT_FALSE(second.reports.back().outcome.madeBaseline);
    EXPECT_EQ(second.reports.back().counts.newReleases, 3);
}

TEST(WatchListCheckerTest, TheClockSetBackNeitherStallsNorStormsTheChecks) {
    WatchRun run;
    for (const Listing& item : {kFirstCategory, Listing::category(1), Listing::category(2)})
        ASSERT_EQ(run.watch->follow(item), WatchListStore::FollowResult::Followed);
    for (int check = 0; check < 3; ++check)
        ASSERT_TRUE(run.nextCheck());
    const auto steadyBefore = run.browse.clock.steadyNow();
    run.browse.clock.setWallTime(run.browse.clock.now() - std::chrono::years(1));
    run.checker->setInterval(kDefaultCheckInterval); // any change asks the schedule again
    for (int check = 0; check < 3; ++check)
        ASSERT_TRUE(run.nextCheck());
    const auto took = run.browse.clock.steadyNow() - steadyBefore;
    EXPECT_LE(took, kDefaultCheckInterval * 3 / 2);
    for (std::size_t i = run.starts.size() - 2; i < run.starts.size(); ++i)
        EXPECT_GE(run.starts[i].at - run.starts[i - 1].at, kShortestGapBetweenChecks);
}

TEST(WatchListCheckerTest, HundredsOfItemsGoOneAtATimeWithinTheHourlyBound) {
    WatchRun run;
    constexpr int kItems = 300;
    for (int i = 0; i < kItems; ++i)
        ASSERT_EQ(run.watch->follow(Listing::search("关键词" + std::to_string(i))),
                  WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.settle());
    const auto began = run.browse.clock.now();
    while (run.browse.clock.now() - began < 1h)
        ASSERT_TRUE(run.nextCheck());
    EXPECT_LE(run.starts.size(), static_cast<std::size_t>(kMostChecksPerHour) + 1);
    EXPECT_GE(run.starts.size(), static_cast<std::size_t>(kMostChecksPerHour) - 1);
    for (std::size_t i = 1; i < run.starts.size(); ++i)
        EXPECT_GE(run.starts[i].at - run.starts[i - 1].at, kShortestGapBetweenChecks);
    // One armed timer idles them, whatever their number.
    EXPECT_LE(run.browse.clock.pendingTimers(), 2u);
}

TEST(WatchListCheckerTest, UnfollowedDuringItsCheckKeepsNothingAndStopEndsTheRequest) {
    WatchRun run;
    ASSERT_EQ(run.watch->follow(kFirstCategory), WatchListStore::FollowResult::Followed);
    ASSERT_TRUE(run.settle());
    run.browse.clock.advance(1min);
    ASSERT_EQ(run.starts.size(), 1u);
    run.watch->unfollow(kFirstCategory);
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.watch->item(kFirstCategory), nullptr);
    EXPECT_FALSE(run.checker->nextCheckAt().has_value());

    ASSERT_EQ(run.watch->follow(Listing::category(1)), WatchListStore::FollowResult::Followed);
    run.browse.clock.advance(1min);
    ASSERT_EQ(run.starts.size(), 2u);
    run.checker->stop();
    EXPECT_EQ(run.browse.runner.runAll(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(run.browse.site.requests().size(), 1u) << "a stopped check's request still went";
    EXPECT_EQ(run.browse.clock.pendingTimers(), 0u);
    EXPECT_FALSE(run.watch->item(Listing::category(1))->record.lastCheck.has_value());
}

} // namespace
} // namespace pianta::test
