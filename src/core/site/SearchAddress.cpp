/*
 * Builds the keyword-search address by joining the base, a fixed query and the encoded keyword.
 */
#include "core/site/SearchAddress.h"

namespace pianta {

std::string percentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // As a signed char, a byte above 0x7F would give a negative index; 0xE4 becomes "%E4".
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    return out;
}

std::string searchAddress(std::string_view siteBaseUrl, std::string_view keywordUtf8) {
    return std::string(siteBaseUrl) + "search.php?keyword=" + percentEncode(keywordUtf8);
}

} // namespace pianta
