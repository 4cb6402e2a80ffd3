#include "core/system/OpenableAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace pianta {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http", "https", "magnet"};

} // namespace

bool isOpenableAddress(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string scheme(address.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalpha(c); })) return false;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) == kOpenableSchemes.end()) return false;
    // Control characters have no place in an address and could confuse the handler that receives it.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

} // namespace pianta
