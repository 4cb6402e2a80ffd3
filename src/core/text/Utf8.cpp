#include "core/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace pianta {
namespace {

// What a byte allows as the first of a sequence: how many continuation bytes follow it, and the range
// the first of them must lie in (the later ones lie in 80..BF). From the table of well-formed byte
// sequences of the Unicode standard (ch. 3); bytes that never start a sequence (80..C1, F5..FF)
// follow with kNeverFirst.
struct Lead {
    std::uint8_t following;
    std::uint8_t low;
    std::uint8_t high;
};
constexpr std::uint8_t kNeverFirst = 0xFF;

constexpr std::array<Lead, 256> kLeads = [] {
    std::array<Lead, 256> leads{};
    for (int b = 0; b < 256; ++b) {
        Lead lead{kNeverFirst, 0x80, 0xBF};
        if (b < 0x80) lead.following = 0;
        if (b >= 0xC2 && b <= 0xDF) lead.following = 1;
        if (b >= 0xE0 && b <= 0xEF) lead.following = 2;
        if (b >= 0xF0 && b <= 0xF4) lead.following = 3;
        if (b == 0xE0) lead.low = 0xA0;
        if (b == 0xED) lead.high = 0x9F;
        if (b == 0xF0) lead.low = 0x90;
        if (b == 0xF4) lead.high = 0x8F;
        leads[static_cast<std::size_t>(b)] = lead;
    }
    return leads;
}();

// Length of the well-formed sequence starting at text[i], or 0 when it is ill-formed; then *badLength
// is the length of its maximal bad subpart (the bytes before the one that breaks it, at least one).
inline std::size_t SequenceLength(std::string_view text, std::size_t i, std::size_t* badLength) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const Lead lead = kLeads[bytes[i]];
    *badLength = 1;
    if (lead.following == 0) return 1;
    if (lead.following == kNeverFirst) return 0;
    const std::size_t end = i + lead.following;
    std::uint8_t low = lead.low;
    std::uint8_t high = lead.high;
    for (std::size_t k = i + 1; k <= end; ++k) {
        if (k >= text.size() || bytes[k] < low || bytes[k] > high) return 0;
        *badLength = k - i + 1;
        low = 0x80;
        high = 0xBF;
    }
    return lead.following + 1u;
}

// The first byte at or after i that is not ASCII, or text.size(). Eight bytes are looked at at once:
// pages are mostly ASCII markup.
std::size_t SkipAscii(std::string_view text, std::size_t i) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (i + sizeof(std::uint64_t) <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & kHighBits) break;
        i += sizeof word;
    }
    while (i < text.size() && static_cast<std::uint8_t>(text[i]) < 0x80)
        ++i;
    return i;
}

// What one replacement stands for.
enum class Replace { EachBadSubpart, EachBadRun };

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

} // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    std::size_t bad = 0;
    while ((i = SkipAscii(text, i)) < text.size()) {
        const std::size_t n = SequenceLength(text, i, &bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

namespace {

// Input repaired a block at a time: the output's room is opened (and zero-filled) for one block at a
// time, so that the text touches no page it does not write.
constexpr std::size_t kRepairBlockBytes = 64 * 1024;
// A block's last sequence may reach this many bytes past the block's end.
constexpr std::size_t kMaxSequenceTail = 3;

// One pass; every input byte becomes at most three bytes (a bad byte U+FFFD).
template <Replace replace> std::string Repaired(std::string_view text) {
    std::string out;
    // Reserved whole: the text is never copied as it grows. What is not written takes address space
    // but no memory.
    out.reserve(text.size() * kReplacement.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    bool afterBad = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t blockEnd = std::min(text.size(), i + kRepairBlockBytes);
        const std::size_t written = out.size();
        out.resize(written + (blockEnd - i + kMaxSequenceTail) * kReplacement.size());
        char* at = out.data() + written;
        while (i < blockEnd) {
            const std::size_t ascii = SkipAscii(text.substr(0, blockEnd), i);
            if (ascii > i) {
                std::memcpy(at, bytes + i, ascii - i);
                at += ascii - i;
                i = ascii;
                afterBad = false;
                continue;
            }
            std::size_t bad = 0;
            const std::size_t n = SequenceLength(text, i, &bad);
            if (n > 0) {
                std::memcpy(at, bytes + i, n);
                at += n;
                i += n;
                afterBad = false;
                continue;
            }
            if (replace == Replace::EachBadSubpart || !afterBad) {
                std::memcpy(at, kReplacement.data(), kReplacement.size());
                at += kReplacement.size();
            }
            i += bad;
            afterBad = true;
        }
        out.resize(static_cast<std::size_t>(at - out.data()));
    }
    return out;
}

} // namespace

std::string repairUtf8(std::string_view text) {
    return Repaired<Replace::EachBadSubpart>(text);
}

std::string repairConvertedUtf8(std::string_view text) {
    return Repaired<Replace::EachBadRun>(text);
}

} // namespace pianta
