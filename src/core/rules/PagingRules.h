#pragma once
// The four paging buttons: which page each asks for, and which of them are enabled afterwards. The
// buttons always change in pairs: "首页" with "上一页", "尾页" with "下一页".
//
// Page numbers are the texts the site gives (the current page as the page marks it, the page count
// as its pager shows it) and compare as numbers, with the tolerance of pageNumbersEqual.

#include <string>
#include <string_view>

namespace pianta {

enum class PageStep { First, Previous, Next, Last };

struct PagingButtons {
    bool firstPair = false; // 首页 and 上一页
    bool lastPair = false;  // 尾页 and 下一页
    bool operator==(const PagingButtons&) const = default;
};

// A listing just loaded at its first page: nothing to page without a pager (page count "0"),
// otherwise onward only.
PagingButtons buttonsForNewListing(std::string_view pageCount);

// The page number a step asks for, as text: the current page minus or plus one, or the page count.
// "" for First: the listing's first page is its own address, without a page number.
std::string requestedPage(PageStep step, std::string_view currentPage, std::string_view pageCount);

// The buttons after a step's page has loaded, from the page the site reports as current. First and
// Last set both pairs. Previous and Next are not mirror images: Previous never disables the last
// pair, Next never disables the first pair, and a pair neither touches keeps its state.
PagingButtons buttonsAfterStep(PagingButtons before, PageStep step, std::string_view currentPage,
                               std::string_view pageCount);

// A page number as decimal text: whole numbers without a decimal point.
std::string pageNumberText(double value);

} // namespace pianta
