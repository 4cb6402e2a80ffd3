#pragma once
// Times as the store's tables keep them: milliseconds since 1970 (UTC).

#include <chrono>
#include <cstdint>
#include <optional>

namespace pianta {

// The latest time read back, 2200-01-01 00:00 UTC: the program stamps what it stores with the clock, so
// a time before 1970 or after this comes from a damaged or crafted file. The range also keeps every time
// read back, and the difference of any two, within what the system clock's durations hold.
inline constexpr std::int64_t kLatestStoredTime = 7'258'118'400'000;

inline std::int64_t storedTime(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

// The time a stored value stands for; nullopt outside 1970 to kLatestStoredTime (an unknown time).
inline std::optional<std::chrono::system_clock::time_point> timeFromStored(std::int64_t milliseconds) {
    if (milliseconds < 0 || milliseconds > kLatestStoredTime) return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(milliseconds)));
}

} // namespace pianta
