#include "core/rows/SortKeys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace pianta {
namespace {

struct SizeUnit {
    std::string_view name;
    int power; // of 1024
};
// Longest names first, so that "KB" is not read as "K" followed by a stray "B".
constexpr std::array<SizeUnit, 14> kSizeUnits{{
    {"kib", 1},
    {"mib", 2},
    {"gib", 3},
    {"tib", 4},
    {"kb", 1},
    {"mb", 2},
    {"gb", 3},
    {"tb", 4},
    {"k", 1},
    {"m", 2},
    {"g", 3},
    {"t", 4},
    {"b", 0},
    {"", 0},
}};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameLetters(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != lowerName[i]) return false;
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::optional<std::int64_t> resolutionRank(std::string_view quality) {
    quality = trimmed(quality);
    if (quality.empty()) return std::nullopt;
    // Lines as the release names give them: 1080P (progressive) or 1080i; a "K" counts thousands of
    // columns, of which 4K has 2160 lines.
    constexpr std::int64_t kLinesPerK = 540;
    constexpr std::size_t kMostDigits = 5;
    std::int64_t lines = 0;
    for (std::size_t at = 0; at < quality.size();) {
        if (!isDigit(quality[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < quality.size() && isDigit(quality[end]))
            ++end;
        const char unit = end < quality.size()
                              ? static_cast<char>(std::tolower(static_cast<unsigned char>(quality[end])))
                              : '\0';
        const bool alone =
            end + 1 >= quality.size() || !std::isalnum(static_cast<unsigned char>(quality[end + 1]));
        if (end - at <= kMostDigits && alone) {
            const std::int64_t value = digitsValue(quality.substr(at, end - at));
            if (unit == 'p' || unit == 'i') lines = std::max(lines, value);
            if (unit == 'k') lines = std::max(lines, value * kLinesPerK);
        }
        at = end;
    }
    return lines;
}

std::optional<std::int64_t> sizeInBytes(std::string_view text) {
    text = trimmed(text);
    std::size_t numberEnd = 0;
    while (numberEnd < text.size() && (isDigit(text[numberEnd]) || text[numberEnd] == '.'))
        ++numberEnd;
    const std::string_view number = text.substr(0, numberEnd);
    if (number.empty() || !isDigit(number.front()) || !isDigit(number.back())) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const std::string_view unit = trimmed(text.substr(numberEnd));
    for (const SizeUnit& known : kSizeUnits) {
        if (!sameLetters(unit, known.name)) continue;
        const double bytes = std::round(value * std::pow(1024.0, known.power));
        // A size no disk holds is as unreadable as none.
        if (!(bytes < static_cast<double>(std::numeric_limits<std::int64_t>::max()))) return std::nullopt;
        return static_cast<std::int64_t>(bytes);
    }
    return std::nullopt;
}

std::optional<std::int64_t> dateNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && !isDigit(text[at]))
        ++at;
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    constexpr std::size_t kYearDigits = 4;
    constexpr std::size_t kDateDigits = 8;
    const std::string_view run = text.substr(at, end - at);
    if (run.size() < kYearDigits || run.size() > kDateDigits) return std::nullopt;
    // Year, month, day, hour, minute.
    std::array<int, 5> parts{digitsValue(run.substr(0, kYearDigits)), 0, 0, 0, 0};
    std::size_t part = 1;
    // An air date carries month and day in its own run ("20260428").
    for (std::size_t i = kYearDigits; i < run.size(); i += 2, ++part)
        parts[part] = digitsValue(run.substr(i, 2)) * (i + 1 < run.size() ? 1 : 10);
    // A year alone may go on with month, day, hour and minute, each of one or two digits after one
    // separator ("2026-05-01 12:30"); a second year ("2019-2020") is not a month.
    while (run.size() == kYearDigits && part < parts.size() && end + 1 < text.size() && !isDigit(text[end]) &&
           isDigit(text[end + 1])) {
        std::size_t next = end + 1;
        while (next < text.size() && isDigit(text[next]))
            ++next;
        if (next - end - 1 > 2) break;
        parts[part++] = digitsValue(text.substr(end + 1, next - end - 1));
        end = next;
    }
    std::int64_t number = 0;
    for (int value : parts)
        number = number * 100 + value;
    return number;
}

} // namespace pianta
