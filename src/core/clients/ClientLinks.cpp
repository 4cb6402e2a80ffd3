/*
 * Judges from the text alone whether a link may be sent, and reads the info-hash out of a magnet
 * link. Both spellings of a hash, hex and base32, come out as lower-case hex, so hashes can be
 * compared as plain strings.
 */
#include "core/clients/ClientLinks.h"

#include "core/clients/ClientTexts.h"

#include <algorithm>
#include <array>

namespace pianta {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsCaseless(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char p, char t) { return p == Lower(t); });
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (Lower(c) >= 'a' && Lower(c) <= 'f');
}

// 32 letters of RFC 4648 base32 to 40 hex digits; nullopt for any other letter.
std::optional<std::string> Base32ToHex(std::string_view text) {
    constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz234567";
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string hex;
    unsigned int buffer = 0;
    int bits = 0;
    for (char c : text) {
        const std::size_t value = kAlphabet.find(Lower(c));
        if (value == std::string_view::npos) return std::nullopt;
        buffer = (buffer << 5) | static_cast<unsigned int>(value);
        bits += 5;
        // Each letter brings 5 bits and each digit takes 4, so 32 letters give exactly 40 digits.
        // For "ba" (1, 0), 00001 yields 0 and leaves one bit, then 1 00000 yields 8 and leaves
        // two.
        while (bits >= 4) {
            bits -= 4;
            hex.push_back(kHex[(buffer >> bits) & 0xF]);
        }
    }
    return hex;
}

} // namespace

LinkCheck checkLink(std::string_view link) {
    if (link.size() > kMaxLinkBytes) return {std::nullopt, clientText::kLinkTooLong};
    const bool clean = std::none_of(link.begin(), link.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII text are negative and would pass for
        // control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (clean && StartsCaseless(link, "magnet:?") && link.size() > 8) return {LinkKind::Magnet, nullptr};
    if (clean && (StartsCaseless(link, "http://") || StartsCaseless(link, "https://")) &&
        link.find_first_not_of('/', link.find(':') + 1) != std::string_view::npos)
        return {LinkKind::TorrentAddress, nullptr};
    return {std::nullopt, clientText::kNotALink};
}

std::optional<std::string> magnetInfoHash(std::string_view link) {
    if (!StartsCaseless(link, "magnet:?")) return std::nullopt;
    constexpr std::string_view kTopic = "xt=urn:btih:";
    std::size_t at = 8;
    while (at < link.size()) {
        // Without a further '&' find gives npos; capped to the size, it ends the loop, where npos
        // + 1 would wrap to 0 and start over.
        const std::size_t end = std::min(link.find('&', at), link.size());
        const std::string_view parameter = link.substr(at, end - at);
        if (StartsCaseless(parameter, kTopic)) {
            const std::string_view value = parameter.substr(kTopic.size());
            if (value.size() == 40 && std::all_of(value.begin(), value.end(), IsHex)) {
                std::string hash(value);
                std::transform(hash.begin(), hash.end(), hash.begin(), Lower);
                return hash;
            }
            // A value of 32 characters settles the answer even if it does not decode; one of
            // another length, or 40 characters not all hex, lets the search go on.
            if (value.size() == 32) return Base32ToHex(value);
        }
        at = end + 1;
    }
    return std::nullopt;
}

} // namespace pianta
