#pragma once
// Text converted from one charset to another by the platform's converter (iconv here). The page
// decoder and the GBK text of config.ini go through it; which charsets a page may use is decided above
// it, in Charset.cpp.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// Bounds every conversion keeps, whatever its input and whatever the converter does with it.
struct ConversionBounds {
    // Bytes written per input byte at most. Three holds every character of every charset a page may
    // use once it is UTF-8 (a two-byte character becomes at most six bytes of UTF-8, a single byte at
    // most three), a bad byte's replacement U+FFFD, and GB18030 written from UTF-8.
    static constexpr std::size_t kMaxGrowth = 3;
    // Room on top for what a stateful converter holds back and writes later: a character kept to see
    // whether the next combines with it, an escape back to its initial state, one last replacement.
    static constexpr std::size_t kSlackBytes = 32;
    // The most output a conversion of inputBytes may write.
    static constexpr std::size_t maxOutput(std::size_t inputBytes) {
        return inputBytes * kMaxGrowth + kSlackBytes;
    }
};

// What a conversion does with input it cannot convert.
enum class BadInput {
    // Every byte the converter refuses becomes the replacement, however many there are (config.ini:
    // nothing of the file may be dropped).
    ReplaceEach,
    // As ReplaceEach for the first kMaxReplacedBytes such bytes; past them the rest of the input is
    // one replacement. A page that many bytes of which are not in the charset it names is not in that
    // charset, and asking the converter about each byte of 32 MiB costs seconds.
    ReplaceFewThenStop,
};

// Bytes refused one at a time before ReplaceFewThenStop gives up on the rest: some 40 ms of converter
// calls, and far more than a page in its own charset ever holds.
inline constexpr std::size_t kMaxReplacedBytes = 1u << 20;

// input converted from the charset named from to the charset named to (names as the converter knows
// them, e.g. "GB18030", "UTF-8"). Every byte that cannot be converted becomes replacement (see
// BadInput); the output never exceeds ConversionBounds::maxOutput(input.size()) bytes: a converter
// that would write more is stopped there and the rest of the input becomes one replacement. Every call
// of the converter consumes input or ends the conversion. nullopt when the converter does not know
// either charset (or cannot be opened at all).
std::optional<std::string> convertCharset(std::string_view input, const std::string& from,
                                          const std::string& to, std::string_view replacement,
                                          BadInput badInput);

} // namespace pianta
