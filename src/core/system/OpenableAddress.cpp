#include "core/system/OpenableAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace pianta {
namespace {

// Lower case, because schemeOf lowers what it returns and isOneOf compares exactly.
constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http", "https", "magnet"};
constexpr std::array<std::string_view, 2> kWebSchemes = {"http", "https"};
// A scheme longer than this is not named back to the user: a page could make the notice a wall of text.
constexpr std::size_t kLongestNamedScheme = 16;
constexpr char kDelete = 0x7F;

bool isControl(unsigned char c) {
    // Bytes from 0x80 on are not controls here, so UTF-8 text passes.
    return c < 0x20 || c == kDelete;
}

// The UTF-8 forms of what a link must not hold beyond the C0 controls and DEL, as the byte sequences
// they start with.
struct Refused {
    std::string_view lead;   // the bytes before the last one
    unsigned char first = 0; // the range of the last byte
    unsigned char last = 0;
    AddressRefusal refusal;
};
constexpr std::array kRefusedSequences{
    Refused{"\xC2", 0x80, 0x9F, AddressRefusal::ControlCharacter},     // U+0080..U+009F: C1 controls
    Refused{"\xE2\x80", 0xA8, 0xA9, AddressRefusal::ControlCharacter}, // U+2028, U+2029: line breaks
    Refused{"\xD8", 0x9C, 0x9C, AddressRefusal::DirectionMark},        // U+061C: Arabic letter mark
    Refused{"\xE2\x80", 0x8E, 0x8F, AddressRefusal::DirectionMark},    // U+200E, U+200F: LRM, RLM
    Refused{"\xE2\x80", 0xAA, 0xAE, AddressRefusal::DirectionMark},    // U+202A..U+202E: embeddings
    Refused{"\xE2\x81", 0xA6, 0xA9, AddressRefusal::DirectionMark},    // U+2066..U+2069: isolates
};

// The first refusal the characters of address give (control characters before direction marks).
AddressRefusal characterRefusal(std::string_view address) {
    AddressRefusal found = AddressRefusal::None;
    for (std::size_t at = 0; at < address.size(); ++at) {
        const auto byte = static_cast<unsigned char>(address[at]);
        if (isControl(byte)) return AddressRefusal::ControlCharacter;
        for (const Refused& refused : kRefusedSequences) {
            const std::size_t end = at + refused.lead.size();
            if (end >= address.size() || address.substr(at, refused.lead.size()) != refused.lead) continue;
            const auto last = static_cast<unsigned char>(address[end]);
            if (last < refused.first || last > refused.last) continue;
            if (refused.refusal == AddressRefusal::ControlCharacter) return refused.refusal;
            found = refused.refusal;
        }
    }
    return found;
}

bool isAsciiAlpha(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The scheme of address in lower case, when it has one: a letter, then letters, digits, "+", "-" or
// "." up to the first colon.
std::optional<std::string> schemeOf(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        !isAsciiAlpha(static_cast<unsigned char>(address[0])))
        return std::nullopt;
    std::string scheme(address.substr(0, colon));
    for (char& c : scheme) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isAsciiAlpha(byte) && !std::isdigit(byte) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
        c = static_cast<char>(std::tolower(byte));
    }
    return scheme;
}

template <std::size_t N>
bool isOneOf(const std::string& scheme, const std::array<std::string_view, N>& schemes) {
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

} // namespace

AddressRefusal addressRefusal(std::string_view address) {
    if (address.size() > kLongestLink) return AddressRefusal::TooLong;
    if (const AddressRefusal refusal = characterRefusal(address); refusal != AddressRefusal::None)
        return refusal;
    const std::optional<std::string> scheme = schemeOf(address);
    if (!scheme) return AddressRefusal::NotAnAddress;
    if (!isOneOf(*scheme, kOpenableSchemes)) return AddressRefusal::ForeignScheme;
    return AddressRefusal::None;
}

std::string addressRefusalReason(std::string_view address) {
    switch (addressRefusal(address)) {
    case AddressRefusal::None:
        return {};
    case AddressRefusal::ControlCharacter:
        return "链接含有控制字符（回车、换行等）";
    case AddressRefusal::DirectionMark:
        return "链接含有改变文字方向的控制符，显示的与实际的链接不同";
    case AddressRefusal::TooLong:
        return "链接过长（超过 " + std::to_string(kLongestLink) + " 字节），不是正常的链接";
    case AddressRefusal::NotAnAddress:
        return "链接不是网址，只接受 http、https 和磁力链接";
    case AddressRefusal::ForeignScheme:
        if (const std::optional<std::string> scheme = schemeOf(address);
            scheme && scheme->size() <= kLongestNamedScheme)
            return "不接受 " + *scheme + ": 链接，只接受 http、https 和磁力链接";
        return "只接受 http、https 和磁力链接";
    }
    return {};
}

bool isCloudPlayPrefix(std::string_view text) {
    const std::optional<std::string> scheme = schemeOf(text);
    if (!scheme || !isOneOf(*scheme, kWebSchemes)) return false;
    const std::string_view rest = text.substr(scheme->size() + 1);
    constexpr std::string_view kAuthorityStart = "//";
    if (!rest.starts_with(kAuthorityStart)) return false;
    const std::string_view afterSlashes = rest.substr(kAuthorityStart.size());
    const std::size_t hostEnd = afterSlashes.find_first_of("/?#");
    if (afterSlashes.substr(0, hostEnd).empty()) return false;
    return characterRefusal(text) == AddressRefusal::None;
}

std::string cloudPlayAddress(std::string_view prefix, std::string_view magnet) {
    if (prefix.empty()) return std::string(magnet);
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    constexpr std::string_view kUnreserved = "-._~";
    std::string address(prefix);
    address.reserve(prefix.size() + 3 * magnet.size());
    for (const char c : magnet) {
        const auto byte = static_cast<unsigned char>(c);
        if (isAsciiAlpha(byte) || std::isdigit(byte) || kUnreserved.find(c) != std::string_view::npos) {
            address += c;
            continue;
        }
        address += '%';
        address += kHexDigits[byte >> 4];
        address += kHexDigits[byte & 0x0F];
    }
    return address;
}

} // namespace pianta
