// When followed items are checked: every interval at a phase of their own, one at a time, at the site's
// pace and the user's cooldowns, within the hourly bound, backing off after failures, and sane when the
// clock is set back or forward. Time is a value the tests move; nothing waits.

#include "core/watch/CheckSchedule.h"

#include "core/site/SiteCooldowns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pianta {
namespace {

using namespace std::chrono_literals;
using std::chrono::minutes;
using std::chrono::seconds;

// A Saturday afternoon, as the tests' clock starts.
const WatchTime kStart =
    WatchTime(std::chrono::sys_days{std::chrono::year{2026} / 5 / 2}.time_since_epoch()) + 14h;

std::vector<Listing> someItems(int count) {
    std::vector<Listing> items;
    for (int i = 0; i < count; ++i)
        items.push_back(i % 4 == 0 && i / 4 < 12 ? Listing::category(i / 4)
                                                 : Listing::search("关键词" + std::to_string(i)));
    return items;
}

struct Check {
    WatchTime at;
    std::string item;
};

// Drives a schedule as the checker will: wait for the planned time (the clock jumps there), start the
// check, let it take a request's time, finish it with what `outcome` says.
class Driver {
  public:
    explicit Driver(CheckSchedule& schedule, WatchTime now) : schedule_(schedule), now_(now) {}

    std::function<CheckOutcome(const Listing&, WatchTime)> outcome = [](const Listing&, WatchTime) {
        return CheckOutcome{CheckOutcome::Kind::Rows, {}, true};
    };
    seconds checkTakes = 2s;

    // Runs the checks that start before `until`; the clock stands at `until` afterwards.
    void runUntil(WatchTime until) {
        while (true) {
            const std::optional<PlannedCheck> plan = schedule_.next(now_);
            if (!plan) break;
            const WatchTime at = std::max(plan->at, now_);
            if (at >= until) break;
            now_ = at;
            schedule_.checkStarted(plan->item, now_);
            checks.push_back({now_, plan->item.key()});
            const CheckOutcome result = outcome(plan->item, now_);
            now_ += checkTakes;
            schedule_.checkFinished(result, now_);
        }
        now_ = std::max(now_, until);
    }
    WatchTime now() const { return now_; }
    void setNow(WatchTime now) { now_ = now; }

    std::vector<Check> checks;

  private:
    CheckSchedule& schedule_;
    WatchTime now_;
};

std::map<std::string, std::vector<WatchTime>> byItem(const std::vector<Check>& checks) {
    std::map<std::string, std::vector<WatchTime>> times;
    for (const Check& check : checks)
        times[check.item].push_back(check.at);
    return times;
}

// The most checks that start within any hour.
int mostInAnHour(const std::vector<Check>& checks) {
    int most = 0;
    std::size_t first = 0;
    for (std::size_t last = 0; last < checks.size(); ++last) {
        while (checks[last].at - checks[first].at >= 1h)
            ++first;
        most = std::max(most, static_cast<int>(last - first + 1));
    }
    return most;
}

seconds shortestGap(const std::vector<Check>& checks) {
    seconds shortest = seconds::max();
    for (std::size_t i = 1; i < checks.size(); ++i)
        shortest = std::min(shortest, std::chrono::floor<seconds>(checks[i].at - checks[i - 1].at));
    return shortest;
}

TEST(WatchListScheduleTest, IntervalPeriodAndBackoffFollowTheirRules) {
    EXPECT_EQ(checkInterval(0), kShortestCheckInterval);
    EXPECT_EQ(checkInterval(9), 10min);
    EXPECT_EQ(checkInterval(45), 45min);
    EXPECT_EQ(checkInterval(100000), kLongestCheckInterval);

    // 48 items fit 30 minutes at one check every 30 s with a quarter to spare; more stretch the period.
    const struct {
        int items;
        seconds period;
    } periods[] = {{0, 30min}, {1, 30min}, {48, 30min}, {49, 49 * 30s * 5 / 4}, {500, 500 * 30s * 5 / 4}};
    for (const auto& c : periods)
        EXPECT_EQ(checkPeriod(30min, static_cast<std::size_t>(c.items)), c.period) << c.items;

    const struct {
        seconds period;
        int failures;
        seconds wait;
    } backoffs[] = {
        {30min, 1, 30min},
        {30min, 2, 1h},
        {30min, 3, 2h},
        {30min, 4, 4h},
        {30min, 5, 6h},
        {30min, 6, 6h},
        {30min, 1000, 6h},
        {10min, 7, 6h},
        {10min, 6, 320min},
        // A period stretched past the longest back-off by many items is not shortened by it.
        {8h, 1, 8h},
        {8h, 3, 8h},
    };
    for (const auto& c : backoffs)
        EXPECT_EQ(backoffAfter(c.failures, c.period), c.wait) << c.period.count() << "s, " << c.failures;
}

TEST(WatchListScheduleTest, ItemsComeRoundEveryIntervalSpreadOverIt) {
    CheckSchedule schedule(30min);
    const std::vector<Listing> items = someItems(10);
    for (const Listing& item : items)
        ASSERT_TRUE(schedule.follow(item));
    EXPECT_FALSE(schedule.follow(items[3])) << "followed twice";

    Driver driver(schedule, kStart);
    driver.runUntil(kStart + 6h);

    // The first round goes at once, one check at a time, 30 s apart: nothing followed waits for a
    // first look.
    ASSERT_GE(driver.checks.size(), 10u);
    EXPECT_LT(driver.checks[9].at - kStart, 5min);
    EXPECT_EQ(shortestGap(driver.checks), kShortestGapBetweenChecks);

    // From the second check on, each item every 30 minutes on its own slot.
    const auto times = byItem(driver.checks);
    ASSERT_EQ(times.size(), 10u);
    for (const auto& [item, at] : times) {
        SCOPED_TRACE(item);
        ASSERT_GE(at.size(), 11u);
        for (std::size_t i = 2; i < at.size(); ++i)
            EXPECT_EQ(at[i] - at[i - 1], 30min);
        EXPECT_LE(at[1] - at[0], 45min) << "the second check comes within one and a half intervals";
        EXPECT_GE(at[1] - at[0], 15min);
    }

    // Spread out: in a later half hour the ten checks do not come in one run; the quietest stretch
    // between two of them is well short of the interval.
    std::vector<WatchTime> lastRound;
    for (const Check& check : driver.checks)
        if (check.at >= kStart + 5h && check.at < kStart + 5h + 30min) lastRound.push_back(check.at);
    ASSERT_EQ(lastRound.size(), 10u);
    seconds longest = std::chrono::floor<seconds>(lastRound.front() + 30min - lastRound.back());
    for (std::size_t i = 1; i < lastRound.size(); ++i)
        longest = std::max(longest, std::chrono::floor<seconds>(lastRound[i] - lastRound[i - 1]));
    EXPECT_LT(longest, 12min);
}

TEST(WatchListScheduleTest, HundredsOfItemsStayWithinTheHourlyBoundAndNoneStarves) {
    CheckSchedule schedule(10min);
    for (const Listing& item : someItems(500))
        schedule.follow(item);
    Driver driver(schedule, kStart);
    driver.runUntil(kStart + 24h);

    EXPECT_LE(mostInAnHour(driver.checks), kMostChecksPerHour);
    EXPECT_GE(shortestGap(driver.checks), kShortestGapBetweenChecks);
    const seconds period = schedule.period();
    EXPECT_EQ(period, checkPeriod(10min, 500));
    const auto times = byItem(driver.checks);
    ASSERT_EQ(times.size(), 500u);
    for (const auto& [item, at] : times) {
        ASSERT_GE(at.size(), 2u) << item;
        // The second check comes on the item's slot half a period or more after the first; from then on
        // every period, late by no more than the items just before it took.
        for (std::size_t i = 1; i < at.size(); ++i)
            ASSERT_LE(at[i] - at[i - 1], (i == 1 ? period * 3 / 2 : period) + 5min)
                << item << ", check " << i;
    }
}

TEST(WatchListScheduleTest, RequestsKeepTheSiteCooldownsAndTheUsersLoads) {
    const Listing category = Listing::category(3);
    const Listing search = Listing::search("英雄");
    const struct {
        ListingKind user;  // the user's last list load, at kStart
        Listing item;      // the only item, never checked
        seconds checkFrom; // after kStart
    } cases[] = {
        {ListingKind::Category, category, kCategoryCooldown},
        {ListingKind::Category, search, kSearchCooldown},
        {ListingKind::Search, category, kSearchCooldown},
        {ListingKind::Search, search, kSearchCooldown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.key());
        CheckSchedule schedule;
        schedule.follow(c.item);
        schedule.userRequested(c.user, kStart);
        const std::optional<PlannedCheck> plan = schedule.next(kStart + 1s);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->item, c.item);
        EXPECT_EQ(plan->at, kStart + c.checkFrom);
    }

    CheckSchedule schedule;
    schedule.follow(search);
    schedule.follow(category);
    // While the user's load runs no check starts, however overdue.
    schedule.setUserLoading(true);
    EXPECT_FALSE(schedule.next(kStart));
    schedule.setUserLoading(false);
    const std::optional<PlannedCheck> plan = schedule.next(kStart);
    ASSERT_TRUE(plan);
    EXPECT_LE(plan->at, kStart) << "never checked: due at once";

    // One check at a time; its further pages at the site's pace for its kind, and never while the
    // user's load runs.
    schedule.checkStarted(search, kStart);
    EXPECT_FALSE(schedule.next(kStart + 1h));
    EXPECT_EQ(schedule.nextPageAt(kStart + 1s), kStart + kSearchCooldown);
    schedule.setUserLoading(true);
    EXPECT_FALSE(schedule.nextPageAt(kStart + 20s));
    schedule.setUserLoading(false);
    schedule.userRequested(ListingKind::Category, kStart + 20s);
    EXPECT_EQ(schedule.nextPageAt(kStart + 21s), kStart + 20s + kSearchCooldown);
    schedule.pageRequested(kStart + 30s);
    schedule.checkFinished({CheckOutcome::Kind::Rows, {}, true}, kStart + 31s);
    // The next check keeps the gap between checks and the cooldown after the last page.
    const std::optional<PlannedCheck> after = schedule.next(kStart + 31s);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->item, category);
    EXPECT_EQ(after->at, kStart + 30s + kSearchCooldown);
}

TEST(WatchListScheduleTest, FailuresBackOffByDoublingUpToSixHoursThenComeBackOnSlot) {
    CheckSchedule schedule(30min);
    const Listing item = Listing::search("英雄");
    schedule.follow(item);
    Driver driver(schedule, kStart);
    const WatchTime siteBack = kStart + 20h;
    driver.outcome = [&](const Listing&, WatchTime at) {
        if (at < siteBack) return CheckOutcome{CheckOutcome::Kind::Failed, "载入失败：无法连接服务器", false};
        return CheckOutcome{CheckOutcome::Kind::Rows, {}, true};
    };
    driver.runUntil(kStart + 30h);

    std::vector<seconds> gaps;
    for (std::size_t i = 1; i < driver.checks.size(); ++i)
        gaps.push_back(
            std::chrono::floor<seconds>(driver.checks[i].at - driver.checks[i - 1].at - driver.checkTakes));
    ASSERT_GE(gaps.size(), 7u);
    const std::vector<seconds> backingOff{30min, 1h, 2h, 4h, 6h, 6h};
    EXPECT_EQ(std::vector<seconds>(gaps.begin(), gaps.begin() + 6), backingOff);
    // Up at 20 h: seen by the check at 19.5 h + 6 h at the latest, then every half hour on its slot.
    const WatchTime firstWorking = driver.checks[7].at;
    EXPECT_GE(firstWorking, siteBack);
    EXPECT_LE(firstWorking - siteBack, kLongestBackoff);
    const CheckRecord* record = schedule.record(item);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->failures, 0);
    EXPECT_TRUE(record->failure.empty());
    EXPECT_EQ(healthOf(*record, ListingKind::Search, driver.now()), ItemHealth::Fine);
    for (std::size_t i = 9; i < driver.checks.size(); ++i)
        EXPECT_EQ(driver.checks[i].at - driver.checks[i - 1].at, 30min);
}

TEST(WatchListScheduleTest, ClockSetBackOrForwardNeitherStormsNorStopsChecking) {
    const struct {
        const char* what;
        std::chrono::hours jump;
    } jumps[] = {{"set back a day", -24h}, {"set back a year", -24h * 365}, {"set forward three days", 72h}};
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.what);
        CheckSchedule schedule(30min);
        for (const Listing& item : someItems(40))
            schedule.follow(item);
        Driver driver(schedule, kStart);
        driver.runUntil(kStart + 3h);
        const std::size_t before = driver.checks.size();

        const WatchTime jumpedTo = driver.now() + jump.jump;
        driver.setNow(jumpedTo);
        driver.runUntil(jumpedTo + 3h);
        const std::vector<Check> after(driver.checks.begin() + static_cast<std::ptrdiff_t>(before),
                                       driver.checks.end());

        // Never faster than the pace, never more than the hourly bound, and every item again within
        // one and a half intervals of the jump (a year back, a check that "happened in the future" does
        // not put the next one off for a year).
        EXPECT_GE(shortestGap(after), kShortestGapBetweenChecks);
        EXPECT_LE(mostInAnHour(after), kMostChecksPerHour);
        const auto times = byItem(after);
        EXPECT_EQ(times.size(), 40u);
        for (const auto& [item, at] : times)
            EXPECT_LE(at.front() - jumpedTo, 50min) << item;
        // Back in step: each item once an interval in the last hour.
        int lastHour = 0;
        for (const Check& check : after)
            lastHour += check.at >= jumpedTo + 2h ? 1 : 0;
        EXPECT_NEAR(lastHour, 80, 2);
    }
}

TEST(WatchListScheduleTest, RecordsCarryTheScheduleAcrossARestart) {
    const std::vector<Listing> items = someItems(12);
    CheckSchedule first(30min);
    for (const Listing& item : items)
        first.follow(item);
    Driver driver(first, kStart);
    driver.outcome = [](const Listing& item, WatchTime) {
        // One item fails: its back-off survives the restart too.
        if (item == Listing::search("关键词5"))
            return CheckOutcome{CheckOutcome::Kind::Failed, "HTTP 500", false};
        return CheckOutcome{CheckOutcome::Kind::Rows, {}, true};
    };
    driver.runUntil(kStart + 2h);

    // The next run: the store gives each item its record back.
    CheckSchedule next(30min);
    for (const Listing& item : items) {
        ASSERT_NE(first.record(item), nullptr);
        next.follow(item, *first.record(item));
    }
    EXPECT_EQ(next.record(Listing::search("关键词5"))->failures, 3);

    // From a moment after the last check on, both go the same way: the same items at the same times.
    const WatchTime restartedAt = driver.now() + 5min;
    driver.setNow(restartedAt);
    const std::size_t before = driver.checks.size();
    driver.runUntil(restartedAt + 3h);
    Driver restarted(next, restartedAt);
    restarted.outcome = driver.outcome;
    restarted.runUntil(restartedAt + 3h);
    ASSERT_EQ(restarted.checks.size(), driver.checks.size() - before);
    for (std::size_t i = 0; i < restarted.checks.size(); ++i) {
        EXPECT_EQ(restarted.checks[i].item, driver.checks[before + i].item);
        EXPECT_EQ(restarted.checks[i].at, driver.checks[before + i].at);
    }
    const std::optional<PlannedCheck> replanned = next.next(restarted.now());
    ASSERT_TRUE(replanned);

    // Unfollowed while its check runs: what it came to is not kept.
    next.checkStarted(replanned->item, replanned->at);
    next.unfollow(replanned->item);
    next.checkFinished({CheckOutcome::Kind::Rows, {}, true}, replanned->at + 1s);
    EXPECT_EQ(next.record(replanned->item), nullptr);
    EXPECT_FALSE(next.running());
}

} // namespace
} // namespace pianta
