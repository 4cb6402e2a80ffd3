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

// The largest page count the pager's links can show (three digits). A current page past it is no page
// of the listing, and it is not taken for the count.
constexpr double kLargestPageCount = 999;

// Releases the site lists on one full page.
constexpr int kReleasesPerPage = 50;
// Page numbers closer than this count as equal.
constexpr double kPageNumberTolerance = 0.0000001;

// Group 1 of the last match; found tells whether there was a match at all.
std::string LastGroup(std::string_view pattern, std::string_view page, bool* found) {
    // The result of cached is dereferenced unchecked and groups[0] is read on a match, so a
    // pattern passed here must compile and have a capture group.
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
    if (!found) count = LastGroup(kFallbackPageCountPattern, page, &found);
    if (!found) return "0";
    // The pager links every page but the current one: on the last page no link names the count (the
    // last-page link is gone and the highest numbered link is the page before), and the current page
    // is the count.
    const double current = pageNumberValue(readCurrentPage(page));
    if (current <= kLargestPageCount && current == std::floor(current) &&
        pageNumberLess(pageNumberValue(count), current))
        return std::to_string(static_cast<int>(current));
    return count;
}

CountTexts listingCountTexts(std::string_view pageCountText, std::string_view rowCountText) {
    if (pageCountText == "0") return {std::string(rowCountText), "1"};
    // Twelve pages give (12 - 1) * 50, shown as "550+"; the last page may be partly filled, hence
    // the plus.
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
