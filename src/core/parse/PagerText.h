#pragma once
// What the status bar and the paging buttons read from a list page: the current page, the page
// count and the release estimate.

#include <cstdint>
#include <string>
#include <string_view>

namespace pianta {

enum class ListingKind { Category, Search };

// The page number the site marks as current (the last marker wins), or "1" when the page marks none.
std::string readCurrentPage(std::string_view page);

// The listing's page count as decimal text, "0" when the page shows no pager. A category pager is
// read from its last-page link, a search pager from its numbered links; the fallback pattern reads
// any numbered pager link. A current page past that count (the last page, which links only the pages
// before it) is the count.
std::string readPageCount(std::string_view page, ListingKind kind);

struct CountTexts {
    std::string releases; // status pane after "分类资源："
    std::string pages;    // status pane after "总页数："
};
// With a pager, 50 releases for each page but the last followed by "+"; without one, the rows found.
CountTexts listingCountTexts(std::string_view pageCountText, std::string_view rowCountText);

// The value of a page text as a number (0 when it holds none), and the comparisons with the
// tolerance page numbers are compared with.
double pageNumberValue(std::string_view text);
bool pageNumbersEqual(double a, double b);
bool pageNumberLess(double a, double b);

} // namespace pianta
