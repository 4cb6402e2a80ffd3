/*
 * Parses opacity text as a whole but leaves its range unchecked: "300" gives 300.
 */
#include "core/config/OpacityText.h"

#include <charconv>

namespace pianta {

int opacityValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts no plus sign, so "+200" would read as 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12x" only the end check fails, as parsing stops at x.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

} // namespace pianta
