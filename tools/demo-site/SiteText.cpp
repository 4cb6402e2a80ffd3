/*
 * Converts text and numbers to the forms the site sends out: GBK bytes, HTML, percent escapes,
 * dates and sizes, and also mixes seeds and reads page numbers. Both platform versions of
 * ConvertToGbk repair the input first, put "?" for what GBK lacks and set a lossy flag, which
 * ToGbkStrict turns into a refusal and ToGbkPage ignores. The functions keep no state between
 * calls.
 */
#include "SiteText.h"

#include "core/text/Utf8.h"

#ifdef _WIN32
#include "core/text/CharsetConversion.h"

#include <algorithm>
#else
#include <iconv.h>
#endif

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace pianta::demo {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Largest page number a query may ask for; far past every listing, small enough for an int.
constexpr long long kMaxPageNumber = 1'000'000;

// 0xE4 gives %E4: the high four bits index E and the low four index 4.
void AppendPercent(std::string& out, unsigned char byte) {
    out += '%';
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0F];
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

#ifdef _WIN32

// Converts with the system's code page 936; an unconvertible character becomes one "?" and is reported
// through lossy. GBK has no byte '?' but the character itself, so a "?" more than the text had is one.
std::string ConvertToGbk(std::string_view utf8, bool* lossy) {
    const std::string valid = isValidUtf8(utf8) ? std::string(utf8) : repairUtf8(utf8);
    *lossy = valid != utf8;
    std::optional<std::string> out = convertCharset(valid, "UTF-8", "GBK", "?", BadInput::ReplaceEach);
    if (!out) {
        *lossy = true;
        return {};
    }
    if (std::count(out->begin(), out->end(), '?') != std::count(valid.begin(), valid.end(), '?'))
        *lossy = true;
    return std::move(*out);
}

#else

// Converts with iconv; an unconvertible character is skipped whole and reported through lossy.
std::string ConvertToGbk(std::string_view utf8, bool* lossy) {
    // Repair comes first so that the loop below sees whole sequences; the skip after a failure
    // relies on that.
    const std::string valid = isValidUtf8(utf8) ? std::string(utf8) : repairUtf8(utf8);
    *lossy = valid.size() != utf8.size() || valid != utf8;
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        *lossy = true;
        return {};
    }
    std::string out;
    out.reserve(valid.size());
    char buffer[8192];
    auto* in = const_cast<char*>(valid.data());
    std::size_t inLeft = valid.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        // E2BIG just means the buffer is full: iconv has moved in and inLeft past what it
        // converted, so the next round goes on from there.
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A character GBK has no code for: write "?" and skip the whole UTF-8 sequence.
        *lossy = true;
        out += '?';
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    iconv_close(cd);
    return out;
}

#endif

} // namespace

// Takes raw text: in text already escaped, the ampersands would be escaped again.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Works on bytes in whatever charset they come: 中 is %E4%B8%AD from UTF-8 and %D6%D0 from GBK.
std::string PercentEncodeAll(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char c : bytes)
        AppendPercent(out, static_cast<unsigned char>(c));
    return out;
}

std::string PercentEncodeComponent(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
            out += c;
        else
            AppendPercent(out, byte);
    }
    return out;
}

// Expects UTF-8, where the bytes of multi-byte characters are 0x80 or above and pass unchanged;
// the second byte of a GBK character can fall in A to Z and would be altered.
std::string FoldAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string FormatMinute(std::int64_t minutesSinceEpoch) {
    using namespace std::chrono;
    const sys_time<minutes> at{minutes{minutesSinceEpoch}};
    // floor rounds down before 1970 too, so the time of day is not negative: minute -1 is
    // 1969-12-31 23:59. Times are UTC.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<minutes> time{at - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return buffer;
}

std::string FormatDateDigits(std::int64_t minutesSinceEpoch) {
    const std::string text = FormatMinute(minutesSinceEpoch);
    // Picks the digits by position, 2024-03-05 07:30 to 20240305, so it depends on FormatMinute's
    // layout and a four-digit year.
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

std::string FormatSize(std::int64_t megabytes) {
    char buffer[32];
    // 1023 prints as 1023MB, 1024 as 1.00GB and 1536 as 1.50GB.
    if (megabytes < 1024)
        std::snprintf(buffer, sizeof buffer, "%lldMB", static_cast<long long>(megabytes));
    else
        std::snprintf(buffer, sizeof buffer, "%.2fGB", static_cast<double>(megabytes) / 1024.0);
    return buffer;
}

int ParsePageNumber(std::string_view text, int fallback) {
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: empty text, 12x, +3, 0 and a value too big for long long
    // give the fallback, while 5000000 is cut to 1000000 below.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 1) return fallback;
    return static_cast<int>(value > kMaxPageNumber ? kMaxPageNumber : value);
}

std::optional<std::string> ToGbkStrict(std::string_view utf8) {
    bool lossy = false;
    std::string out = ConvertToGbk(utf8, &lossy);
    if (lossy) return std::nullopt;
    return out;
}

std::string ToGbkPage(std::string_view utf8) {
    bool lossy = false;
    return ConvertToGbk(utf8, &lossy);
}

// Mixes by steps that can each be undone, so different inputs give different outputs and the
// consecutive states of Draws still yield scattered numbers. The arithmetic wraps modulo 2^64.
// Changing a constant changes the releases drawn from existing seeds.
std::uint64_t Mix64(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

} // namespace pianta::demo
