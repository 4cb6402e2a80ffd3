/*
 * Decides whether a release passes a followed item's rules, from its quality and its cells.
 * RuleMatch parses the filter words once and then serves many releases. Early copies are found by
 * cutting the quality into parts, trimming a resolution off each and looking the rest up in a
 * fixed list.
 */
#include "core/watch/WatchRules.h"

#include "core/rows/SortKeys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pianta {
namespace {

// Early copies as release names spell them: camera copies (CAM, TS, TeleSync), telecine (TC) and
// screeners, with the HD- prefixes the site puts before them and the RIP suffixes of other sites.
constexpr std::array<std::string_view, 18> kEarlyCopyWords{
    "ts",  "hdts",  "tsrip",  "telesync", "pdvd",   "tc",    "hdtc",     "tcrip", "telecine",
    "cam", "hdcam", "camrip", "scr",      "dvdscr", "bdscr", "screener", "hdscr", "webscr",
};

bool isSeparator(char c) {
    return c == '.' || c == ' ' || c == '-' || c == '_' || c == '[' || c == ']' || c == '(' || c == ')';
}

// The part without a resolution after it ("HDTC1080P" → "hdtc"), lowered.
std::string letters(std::string_view part) {
    std::size_t end = part.size();
    if (end > 0) {
        // tolower and isdigit need the value of an unsigned char, and a byte above 127 may be
        // negative as a plain char.
        const char unit = static_cast<char>(std::tolower(static_cast<unsigned char>(part[end - 1])));
        std::size_t digits = end - 1;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(part[digits - 1])))
            --digits;
        // Cut only where a digit stands before the unit: "HDTC1080P" is cut at 4 and leaves
        // "hdtc", "camrip" stays whole though it ends in p, and "1080p" leaves nothing.
        if ((unit == 'p' || unit == 'i' || unit == 'k') && digits < end - 1) end = digits;
    }
    std::string lowered(part.substr(0, end));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lowered;
}

} // namespace

bool isEarlyCopy(std::string_view quality) {
    std::size_t at = 0;
    while (at < quality.size()) {
        while (at < quality.size() && isSeparator(quality[at]))
            ++at;
        std::size_t end = at;
        while (end < quality.size() && !isSeparator(quality[end]))
            ++end;
        // Whole parts are compared, so "Film.TS.1080p" counts as an early copy and "Nights.1080p"
        // doesn't.
        const std::string word = letters(quality.substr(at, end - at));
        if (!word.empty() &&
            std::find(kEarlyCopyWords.begin(), kEarlyCopyWords.end(), word) != kEarlyCopyWords.end())
            return true;
        at = end;
    }
    return false;
}

RuleMatch::RuleMatch(const WatchRules& rules)
    : words_(parseFilterWords(rules.filter)), lowestLines_(rules.lowestLines),
      earlyCopies_(rules.earlyCopies) {}

bool RuleMatch::passesQuality(std::string_view quality) const {
    if (!earlyCopies_ && isEarlyCopy(quality)) return false;
    // Comes before the ranking, so a quality that names no resolution still passes when no lowest
    // is set.
    if (lowestLines_ <= 0) return true;
    const std::optional<std::int64_t> lines = resolutionRank(quality);
    return lines && *lines >= lowestLines_;
}

bool RuleMatch::passes(const QStringList& cells, std::string_view quality) const {
    // Quality goes first because it needs no text built from the cells; without filter words that
    // text isn't built at all.
    return passesQuality(quality) && (words_.isEmpty() || filterMatches(words_, filterText(cells)));
}

} // namespace pianta
