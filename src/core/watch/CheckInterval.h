#pragma once
// How often each followed item is checked: the setting's default and the range it is kept in.

#include <chrono>

namespace pianta {

inline constexpr std::chrono::minutes kDefaultCheckInterval{30};
// More often than this would ask the site all day for pages that change a few times an hour.
inline constexpr std::chrono::minutes kShortestCheckInterval{10};
// A followed listing is looked at once a day at least, or following it means little.
inline constexpr std::chrono::minutes kLongestCheckInterval{24 * 60};

} // namespace pianta
