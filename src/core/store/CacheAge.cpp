/*
 * Compares and words a cached page's age from times the caller passes in, without reading the
 * clock.
 */
#include "core/store/CacheAge.h"

namespace pianta {

bool isFresh(std::chrono::system_clock::time_point fetchedAt, std::chrono::system_clock::time_point now,
             std::chrono::seconds maxAge) {
    const auto age = now - fetchedAt;
    // An age of zero is fresh; one of exactly maxAge is not.
    return age >= std::chrono::system_clock::duration::zero() && age < maxAge;
}

std::string cacheAgeText(std::chrono::system_clock::duration age) {
    using namespace std::chrono;
    const std::string prefix = "缓存于 ";
    if (age < minutes(1)) return prefix + "刚刚";
    // duration_cast cuts towards zero: 119 seconds read as 1 minute.
    if (age < hours(1)) return prefix + std::to_string(duration_cast<minutes>(age).count()) + " 分钟前";
    if (age < days(1)) return prefix + std::to_string(duration_cast<hours>(age).count()) + " 小时前";
    return prefix + std::to_string(duration_cast<days>(age).count()) + " 天前";
}

} // namespace pianta
