#pragma once
// The window opacity as config.ini and the settings panel hold it: decimal text, 100 to 255.

#include <string_view>

namespace pianta {

inline constexpr int kMinOpacity = 100;
inline constexpr int kMaxOpacity = 255; // opaque

// The value of an opacity text: a plain decimal integer, blanks around it allowed. Anything else
// ("", "abc", "12x", "1e3", "２００") reads as 0, which no check accepts.
int opacityValue(std::string_view text);

inline bool isOpacityInRange(int value) { return value >= kMinOpacity && value <= kMaxOpacity; }

} // namespace pianta
