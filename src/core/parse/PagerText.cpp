#include "core/parse/PagerText.h"

#include "core/parse/Pattern.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pianta {
namespace {

constexpr std::string_view kCurrentPagePattern = R"re(<span class="current">(.*?)</span>)re";
constexpr std::string_view kCategoryPageCountPattern =
    R"re(class="pager-last active" target="_self">([0-9]{1,3})</a><a href=")re";
constexpr std::string_view kSearchPageCountPattern = R"re(target="_self">([0-9]{1,3})</a>)re";
constexpr std::string_view kFallbackPageCountPattern = R"re(target="_self">([0-9]{1,3}))re";

// Releases the site lists on one full page.
constexpr int kReleasesPerPage = 50;
// Page numbers closer than this count as equal.
constexpr double kPageNumberTolerance = 0.0000001;

// Group 1 of the last match; found tells whether there was a match at all.
std::string LastGroup(std::string_view pattern, std::string_view page, bool* found) {
    LastMatch last = findLast(*Pattern::cached(pattern), page);
    *found = last.found;
    return *found ? std::move(last.groups[0]) : std::string();
}

} // namespace

std::string readCurrentPage(std::string_view page) {
    bool found = false;
    std::string current = LastGroup(kCurrentPagePattern, page, &found);
    return found ? current : "1";
}

std::string readPageCount(std::string_view page, ListingKind kind) {
    bool found = false;
    std::string count = LastGroup(
        kind == ListingKind::Category ? kCategoryPageCountPattern : kSearchPageCountPattern, page, &found);
    if (found) return count;
    count = LastGroup(kFallbackPageCountPattern, page, &found);
    return found ? count : "0";
}

CountTexts listingCountTexts(std::string_view pageCountText, std::string_view rowCountText) {
    if (pageCountText == "0") return {std::string(rowCountText), "1"};
    const auto pages = static_cast<long long>(pageNumberValue(pageCountText));
    return {std::to_string((pages - 1) * kReleasesPerPage) + "+", std::string(pageCountText)};
}

double pageNumberValue(std::string_view text) {
    // Leading blanks are skipped and the longest decimal prefix counts; no number reads as 0.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

bool pageNumbersEqual(double a, double b) {
    return std::fabs(a - b) <= kPageNumberTolerance;
}
bool pageNumberLess(double a, double b) {
    return b - a > kPageNumberTolerance;
}

} // namespace pianta
