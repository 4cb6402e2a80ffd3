/*
 * Plans the checks of followed items so that they spread out and keep to the site's pace. next()
 * works out a due time for every item from its record, takes the earliest and raises it to what
 * paceAllows() permits. The caller then reports checkStarted(), nextPageAt() and pageRequested()
 * for further pages, and checkFinished() or checkStopped(), without which next() plans nothing
 * more. User and check requests share lastRequest_, so a check also waits out the user's cooldown.
 */
#include "core/watch/CheckSchedule.h"

#include "core/site/SiteCooldowns.h"

#include <algorithm>
#include <cstdint>

namespace pianta {
namespace {

using std::chrono::seconds;

// FNV-1a, 64 bits: the same on every platform and in every run, unlike std::hash.
std::uint64_t stableHash(std::string_view text) {
    constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash = kOffsetBasis;
    for (const char c : text) {
        // A plain char may be signed; without the cast, bytes from 128 up would give other phases
        // on other platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

// The first time at or after `from` that is phase past a whole number of periods since the epoch.
WatchTime firstSlotFrom(WatchTime from, seconds phase, seconds period) {
    // Rounded up so that a fraction of a second can't put the slot before `from`. With phase 100,
    // period 1800 and `from` at 2000, since is 1900, periods 3699 / 1800 = 2 and the slot 3700.
    const std::int64_t since = std::chrono::ceil<seconds>(from.time_since_epoch()).count() - phase.count();
    const std::int64_t periods = since <= 0 ? 0 : (since + period.count() - 1) / period.count();
    return WatchTime(std::chrono::duration_cast<WatchTime::duration>(phase + periods * period));
}

void pullBack(std::optional<WatchTime>& time, WatchTime now) {
    if (time) time = std::min(*time, now);
}

} // namespace

std::chrono::minutes checkInterval(int minutes) {
    return std::clamp(std::chrono::minutes(minutes), kShortestCheckInterval, kLongestCheckInterval);
}

seconds checkPeriod(std::chrono::minutes interval, std::size_t items) {
    const seconds busy = kShortestGapBetweenChecks * static_cast<std::int64_t>(items);
    // 100 items are busy for 3000 s and get 750 s to spare, so a 60-minute interval becomes 3750
    // s. Multiplying comes first because 1 / 4 in integers is 0.
    return std::max<seconds>(interval, busy + busy * kSpareShare.num / kSpareShare.den);
}

seconds checkPhase(std::string_view key, seconds period) {
    return seconds(static_cast<std::int64_t>(stableHash(key) % static_cast<std::uint64_t>(period.count())));
}

seconds backoffAfter(int failures, seconds period) {
    if (failures <= 1) return period;
    const seconds longest = std::max<seconds>(kLongestBackoff, period);
    seconds wait = period;
    // With a period of one hour the waits are 1, 2, 4 and then 6 hours. Stopping at the longest
    // also keeps many failures from overflowing the doubling.
    for (int failure = 1; failure < failures && wait < longest; ++failure)
        wait *= 2;
    return std::min(wait, longest);
}

WatchTime dueAt(const CheckRecord& record, std::string_view key, seconds period) {
    if (!record.lastCheck) return WatchTime{};
    if (record.failures > 0) return *record.lastCheck + backoffAfter(record.failures, period);
    // Half a period on, so that a check off its slot isn't repeated too soon: with period 3600 and
    // phase 600, a check at 3000 skips the slot at 4200 and is next due at 7800.
    return firstSlotFrom(*record.lastCheck + period / 2, checkPhase(key, period), period);
}

ListingKind listingKindOf(const Listing& item) {
    return item.kind == Listing::Kind::Search ? ListingKind::Search : ListingKind::Category;
}

CheckSchedule::CheckSchedule(std::chrono::minutes interval)
    : interval_(std::clamp(interval, kShortestCheckInterval, kLongestCheckInterval)) {}

void CheckSchedule::setInterval(std::chrono::minutes interval) {
    interval_ = std::clamp(interval, kShortestCheckInterval, kLongestCheckInterval);
}

seconds CheckSchedule::period() const {
    return checkPeriod(interval_, items_.size());
}

bool CheckSchedule::follow(const Listing& item, CheckRecord kept) {
    return items_.try_emplace(item.key(), Followed{item, std::move(kept)}).second;
}

void CheckSchedule::unfollow(const Listing& item) {
    items_.erase(item.key());
}

const CheckRecord* CheckSchedule::record(const Listing& item) const {
    const auto found = items_.find(item.key());
    return found == items_.end() ? nullptr : &found->second.record;
}

void CheckSchedule::userRequested(ListingKind kind, WatchTime at) {
    lastRequest_ = SiteRequest{at, kind};
}

void CheckSchedule::setUserLoading(bool loading) {
    userLoading_ = loading;
}

std::optional<PlannedCheck> CheckSchedule::next(WatchTime now) {
    if (running_ || userLoading_ || items_.empty()) return std::nullopt;
    pullBackTimes(now);
    const seconds period = this->period();
    const Followed* chosen = nullptr;
    WatchTime chosenDue;
    for (const auto& [key, followed] : items_) {
        const WatchTime due = dueAt(followed.record, key, period);
        // Strictly earlier, so among items due together, such as several never checked, the first
        // by key goes.
        if (chosen == nullptr || due < chosenDue) {
            chosen = &followed;
            chosenDue = due;
        }
    }
    return PlannedCheck{chosen->item, std::max(chosenDue, paceAllows(listingKindOf(chosen->item), true))};
}

void CheckSchedule::checkStarted(const Listing& item, WatchTime now) {
    running_ = item;
    lastCheckStart_ = now;
    lastRequest_ = SiteRequest{now, listingKindOf(item)};
}

std::optional<WatchTime> CheckSchedule::nextPageAt(WatchTime now) {
    if (!running_ || userLoading_) return std::nullopt;
    pullBackTimes(now);
    return paceAllows(listingKindOf(*running_), false);
}

void CheckSchedule::pageRequested(WatchTime now) {
    if (running_) lastRequest_ = SiteRequest{now, listingKindOf(*running_)};
}

void CheckSchedule::checkFinished(const CheckOutcome& outcome, WatchTime now) {
    if (!running_) return;
    const auto found = items_.find(running_->key());
    if (found != items_.end())
        found->second.record = recordCheck(std::move(found->second.record), outcome, now);
    // Cleared for an unfollowed item too, or next() would stay silent. lastCheckStart_ is kept, so
    // the gap still counts from this check's start.
    running_.reset();
}

void CheckSchedule::checkStopped() {
    running_.reset();
}

WatchTime CheckSchedule::paceAllows(ListingKind kind, bool startsCheck) const {
    WatchTime allowed{};
    // The longer of the two cooldowns around a request: neither the request before nor this one comes
    // sooner than the site's pace for its kind.
    if (lastRequest_) allowed = lastRequest_->at + std::max(cooldownOf(lastRequest_->kind), cooldownOf(kind));
    if (startsCheck && lastCheckStart_)
        allowed = std::max(allowed, *lastCheckStart_ + kShortestGapBetweenChecks);
    return allowed;
}

// Both next() and nextPageAt() need this first: with the clock set back an hour, a time left ahead
// would delay checks by about that hour.
void CheckSchedule::pullBackTimes(WatchTime now) {
    for (auto& [key, followed] : items_)
        followed.record = pulledBack(std::move(followed.record), now);
    if (lastRequest_) lastRequest_->at = std::min(lastRequest_->at, now);
    pullBack(lastCheckStart_, now);
}

} // namespace pianta
