/*
 * Prints fixed decimals, then trims the text from its end.
 */
#include "core/text/ElapsedText.h"

#include <cstdio>

namespace pianta {

std::string elapsedSecondsText(std::int64_t milliseconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(milliseconds) / 1000.0);
    std::string text = buffer;
    // Stops at the point, so 10000 keeps its zero: "10.000" becomes "10."
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "秒";
}

} // namespace pianta
