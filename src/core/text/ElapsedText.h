#pragma once
// How long a load took, as the status bar says it.

#include <cstdint>
#include <string>

namespace pianta {

// Elapsed milliseconds as seconds with at most three decimals and no trailing zeros, then "秒".
std::string elapsedSecondsText(std::int64_t milliseconds);

} // namespace pianta
