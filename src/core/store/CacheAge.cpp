/*
 * Decides from two clock times whether a cached page may still be shown, and words its age for the
 * user.
 */
#include "core/store/CacheAge.h"

namespace pianta {

bool isFresh(std::chrono::system_clock::time_point fetchedAt, std::chrono::system_clock::time_point now,
             std::chrono::seconds maxAge) {
    using Duration = std::chrono::system_clock::duration;
    // Counted without overflow whatever the two times are: an age past what a duration holds is old.
    Duration::rep age = 0;
    if (__builtin_sub_overflow(now.time_since_epoch().count(), fetchedAt.time_since_epoch().count(), &age))
        return false;
    // A maxAge of zero or less makes even a page fetched this moment old.
    if (age < 0 || maxAge <= std::chrono::seconds::zero()) return false;
    constexpr auto kLongestAge = std::chrono::duration_cast<std::chrono::seconds>(Duration::max());
    // Turning such a maxAge into the clock's finer ticks would overflow, and no age that got this
    // far can exceed it.
    if (maxAge >= kLongestAge) return true;
    return Duration(age) < std::chrono::duration_cast<Duration>(maxAge);
}

std::string cacheAgeText(std::chrono::system_clock::duration age) {
    using namespace std::chrono;
    const std::string prefix = "缓存于 ";
    // Tested from the smallest unit up, so the first bound that holds picks the wording: 90
    // minutes fails the first two and reads "1 小时前".
    if (age < minutes(1)) return prefix + "刚刚";
    if (age < hours(1)) return prefix + std::to_string(duration_cast<minutes>(age).count()) + " 分钟前";
    if (age < days(1)) return prefix + std::to_string(duration_cast<hours>(age).count()) + " 小时前";
    return prefix + std::to_string(duration_cast<days>(age).count()) + " 天前";
}

} // namespace pianta
