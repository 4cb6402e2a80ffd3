#include "core/text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace pianta {
namespace {

// Length of the well-formed sequence starting at text[i], or 0 when it is ill-formed.
// Follows the table of well-formed byte sequences of the Unicode standard (ch. 3).
std::size_t SequenceLength(std::string_view text, std::size_t i, std::size_t* badLength) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b0 = byte(i);
    *badLength = 1;
    if (b0 < 0x80) return 1;
    std::size_t need;
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (i + k >= text.size()) return 0;
        const std::uint8_t b = byte(i + k);
        const std::uint8_t low = k == 1 ? lo : 0x80;
        const std::uint8_t high = k == 1 ? hi : 0xBF;
        if (b < low || b > high) return 0;
        *badLength = k + 1; // a maximal bad subpart ends before the byte that breaks it
    }
    return need + 1;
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

// Calls wellFormed(from, to) for each run of well-formed text and illFormed() for each maximal bad
// subpart between them (or, with EachBadRun, once for each run of bad subparts), in order.
template <Replace replace, typename WellFormed, typename IllFormed>
void Walk(std::string_view text, WellFormed&& wellFormed, IllFormed&& illFormed) {
    std::size_t run = 0;
    std::size_t i = 0;
    while ((i = SkipAscii(text, i)) < text.size()) {
        std::size_t bad = 0;
        const std::size_t n = SequenceLength(text, i, &bad);
        if (n > 0) {
            i += n;
            continue;
        }
        const bool sameRun = replace == Replace::EachBadRun && run == i && i > 0;
        wellFormed(run, i);
        if (!sameRun) illFormed();
        i += bad;
        run = i;
    }
    wellFormed(run, text.size());
}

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

template <Replace replace> std::string Repaired(std::string_view text) {
    // Two passes: the first measures the repaired text, so that the second writes it into exactly the
    // room it needs (a page of invalid bytes grows threefold; growing the text as it is written would
    // hold the old and the new buffer at once).
    std::size_t size = 0;
    Walk<replace>(
        text, [&](std::size_t from, std::size_t to) { size += to - from; },
        [&] { size += kReplacement.size(); });
    std::string out(size, '\0');
    char* at = out.data();
    Walk<replace>(
        text,
        [&](std::size_t from, std::size_t to) {
            std::memcpy(at, text.data() + from, to - from);
            at += to - from;
        },
        [&] {
            std::memcpy(at, kReplacement.data(), kReplacement.size());
            at += kReplacement.size();
        });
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
