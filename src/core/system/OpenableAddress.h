#pragma once
// What the program may hand to the system's handler of addresses.

#include <string_view>

namespace pianta {

// Only http, https and magnet addresses without control characters. Anything else a page may carry
// (file:, javascript:, a local path, a shell command) is refused.
bool isOpenableAddress(std::string_view address);

} // namespace pianta
