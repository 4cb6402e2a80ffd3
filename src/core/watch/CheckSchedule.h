#pragma once
// When each followed item is checked. Every check interval (a setting: kDefaultCheckInterval unless the
// user sets another, never below kShortestCheckInterval) each item comes round once, at a phase of its
// own within the interval (drawn from its key, so the same from run to run), so that the items spread
// over the interval instead of going at once. One check runs at a time; none starts while the user's own
// list load runs; no request goes closer to the last one (the user's or a check's) than the site's
// cooldowns allow; and however many items there are, no more than kMostChecksPerHour checks start in an
// hour: the interval stretches to fit them. A failed check is tried again after the period, then twice
// as long after each failure in a row, up to kLongestBackoff.
//
// Nothing here waits or reads a clock: every call is given the time, and next() says when the next
// check may go; the caller arms its timer for that and asks again then (or when something changed: an
// item followed, a load of the user's, a check's end).
//
//   CheckSchedule schedule(interval);
//   schedule.follow(item, recordFromStore);
//   if (auto plan = schedule.next(now); plan && plan->at <= now) {
//       schedule.checkStarted(plan->item, now);        // its first page is asked for
//       ...                                            // nextPageAt(now), pageRequested(now) for more
//       schedule.checkFinished(outcome, now);          // then store *schedule.record(plan->item)
//   }

#include "core/parse/PagerText.h"
#include "core/store/Listing.h"
#include "core/watch/CheckInterval.h"
#include "core/watch/CheckRecord.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace pianta {

// One check every 30 s at most: a steady trickle no heavier than one person browsing slowly, whatever
// the number of items followed.
inline constexpr int kMostChecksPerHour = 120;
inline constexpr std::chrono::seconds kShortestGapBetweenChecks{3600 / kMostChecksPerHour};
// A site down for days is tried every six hours at last, so that it is seen again within six hours of
// its return.
inline constexpr std::chrono::hours kLongestBackoff{6};

// The interval of a setting's value in minutes, within the shortest and the longest.
std::chrono::minutes checkInterval(int minutes);

// When the items fill the interval, the period they come round in is the time they take at one check
// every kShortestGapBetweenChecks and this much again: items whose phases fall close together are
// delayed behind each other, and the spare time lets them catch up within the period.
inline constexpr std::ratio<1, 4> kSpareShare;

// The period each of `items` comes round in: the interval, or the time they take with the spare share
// when that is longer.
std::chrono::seconds checkPeriod(std::chrono::minutes interval, std::size_t items);

// The item's own phase within the period: a stable hash of its key (Listing::key()).
std::chrono::seconds checkPhase(std::string_view key, std::chrono::seconds period);

// How long after the last of `failures` failed checks in a row the item is tried again.
std::chrono::seconds backoffAfter(int failures, std::chrono::seconds period);

// When the item is due: never checked, at once (the epoch); after failures, its back-off after the last
// check; else its first phase slot at least half a period after the last check (once on its slots, every
// period exactly).
WatchTime dueAt(const CheckRecord& record, std::string_view key, std::chrono::seconds period);

struct PlannedCheck {
    Listing item;
    WatchTime at; // when its first request may go; at or before now: at once
};

class CheckSchedule {
  public:
    explicit CheckSchedule(std::chrono::minutes interval = kDefaultCheckInterval);

    void setInterval(std::chrono::minutes interval); // kept within the shortest and the longest
    std::chrono::minutes interval() const { return interval_; }
    std::chrono::seconds period() const;

    // Follows an item with what the store kept of its checks; false (and nothing changes) when it is
    // followed already.
    bool follow(const Listing& item, CheckRecord kept = {});
    void unfollow(const Listing& item);
    // What the item's checks came to, for the store and the panel; null when it is not followed.
    const CheckRecord* record(const Listing& item) const;
    std::size_t size() const { return items_.size(); }

    // A list page the user's browsing asked the site for (the cooldown it starts is kept), and whether
    // a list load of the user's runs now (no check's request goes meanwhile).
    void userRequested(ListingKind kind, WatchTime at);
    void setUserLoading(bool loading);

    // The next check: the item most overdue and when it may go. Nothing while a check or a load of the
    // user's runs, or when nothing is followed. Times recorded after now (the clock was set back) are
    // taken as now.
    std::optional<PlannedCheck> next(WatchTime now);
    // The planned check's first request goes now.
    void checkStarted(const Listing& item, WatchTime now);
    // When the running check's next page may be asked for (at or before now: at once); nothing while
    // the user's load runs or no check does.
    std::optional<WatchTime> nextPageAt(WatchTime now);
    void pageRequested(WatchTime now);
    // The running check ended: what it came to goes into the item's record (unless it was unfollowed).
    void checkFinished(const CheckOutcome& outcome, WatchTime now);
    // The running check was stopped before it came to anything (the program ends): nothing recorded.
    void checkStopped();
    const std::optional<Listing>& running() const { return running_; }

  private:
    struct Followed {
        Listing item;
        CheckRecord record;
    };
    struct SiteRequest {
        WatchTime at;
        ListingKind kind;
    };

    // The earliest a request of that kind may go by the site's pace (maybe before now).
    WatchTime paceAllows(ListingKind kind, bool startsCheck) const;
    void pullBackTimes(WatchTime now);

    std::chrono::minutes interval_;
    std::map<std::string, Followed> items_; // by key: ties go the same way every run
    std::optional<Listing> running_;
    std::optional<SiteRequest> lastRequest_;
    std::optional<WatchTime> lastCheckStart_;
    bool userLoading_ = false;
};

// The site's kind of listing for an item.
ListingKind listingKindOf(const Listing& item);

} // namespace pianta
