/*
 * Parses by hand in one pass so that no text fails, accumulating the magnitude in 64 bits and
 * applying the sign last.
 */
#include "core/config/SettingNumber.h"

#include <algorithm>
#include <limits>

namespace pianta {

std::int32_t settingInteger(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    // The cap of 2147483648 prevents overflow on long digit runs, yet is large enough for
    // "-2147483648" to come out exact.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kLimit + 1);
    if (negative) return static_cast<std::int32_t>(std::max(-value, -kLimit - 1));
    return static_cast<std::int32_t>(std::min(value, kLimit));
}

} // namespace pianta
