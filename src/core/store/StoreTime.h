#pragma once
// Times as the store's tables keep them: milliseconds since 1970 (UTC).

#include <chrono>
#include <cstdint>

namespace pianta {

inline std::int64_t storedTime(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

inline std::chrono::system_clock::time_point timeFromStored(std::int64_t milliseconds) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::milliseconds(milliseconds)));
}

} // namespace pianta
