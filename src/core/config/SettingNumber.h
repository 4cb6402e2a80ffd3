#pragma once
// Settings that are used as numbers (the opacity, the list text colour) are stored as text that a
// hand edit can turn into anything.

#include <cstdint>
#include <string_view>

namespace pianta {

// The integer a setting text stands for, read the way the settings have always been read: blanks
// before it skipped, an optional sign, then the decimal digits up to the first other character. A text
// without leading digits (the empty text included) is 0; a number too large for 32 bits is clamped.
std::int32_t settingInteger(std::string_view text);

} // namespace pianta
