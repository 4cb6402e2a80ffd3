/*
 * Checks how a list page's pager is read from raw HTML and turned into display texts. The current
 * page and the page count stay strings, so odd marker text passes through unchanged, and a count
 * of "0" stands for a page without a pager. That count then feeds the release estimate, while
 * separate helpers turn page strings into numbers and compare them with a tolerance.
 */
#include "core/parse/PagerText.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::ReadFixture;

TEST(PagerTextTest, CurrentPageIsTheLastMarkerOrOne) {
    struct Case {
        const char* page;
        // Expected marker text, taken as it stands: "x" is kept, and an empty marker gives ""
        // because the fallback "1" applies only when no marker is found.
        const char* current;
    };
    const Case cases[] = {
        {R"(<span class="current">3</span>)", "3"},
        {R"(<span class="current">2</span> .. <span class="current">5</span>)", "5"},
        {R"(<SPAN CLASS="current">x</SPAN>)", "x"},
        {R"(<span class="current"></span>)", ""},
        {"no marker", "1"},
        {"", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(readCurrentPage(c.page), c.current);
    }
}

TEST(PagerTextTest, PageCountFromEitherPagerOrTheFallback) {
    struct Case {
        // Labels the trace, since a whole fixture page would be too long to print on failure.
        const char* name;
        std::string page;
        ListingKind kind;
        // Not simply the last link's number: on the category's last page the links stop at 36 and
        // the current marker supplies 37, while on a middle page the closing 下一页 link must not
        // hide the 37 before it.
        const char* count;
    };
    const Case cases[] = {
        {"category last-page link", ReadFixture("category-page2.html"), ListingKind::Category, "37"},
        {"search numbered links", ReadFixture("search-page1.html"), ListingKind::Search, "4"},
        {"search pager read as a category falls back", ReadFixture("search-page1.html"),
         ListingKind::Category, "4"},
        {"no pager", ReadFixture("single-page.html"), ListingKind::Category, "0"},
        {"four digits read as their first three", R"(<a href="x" target="_self">1234</a>)",
         ListingKind::Category, "123"},
        {"empty page", "", ListingKind::Search, "0"},
        // The demo site's pagers on the first, a middle and the last page: the last links only the
        // pages before it.
        {"category first page",
         R"(<span class="current">1</span><a href="p2" target="_self">2</a><a href="p37" )"
         R"(class="pager-last active" target="_self">37</a><a href="p2" target="_self">下一页</a>)",
         ListingKind::Category, "37"},
        {"category middle page",
         R"(<a href="p19" target="_self">19</a><span class="current">20</span><a href="p21" )"
         R"(target="_self">21</a><a href="p37" class="pager-last active" target="_self">37</a>)"
         R"(<a href="p21" target="_self">下一页</a>)",
         ListingKind::Category, "37"},
        {"category last page", R"(<a href="p36" target="_self">36</a><span class="current">37</span>)",
         ListingKind::Category, "37"},
        {"search last page",
         R"(<a href="p2" target="_self">2</a><a href="p3" target="_self">3</a><span class="current">4</span>)",
         ListingKind::Search, "4"},
        {"search middle page",
         R"(<a href="p1" target="_self">1</a><span class="current">2</span><a href="p3" target="_self">3</a>)"
         R"(<a href="p4" target="_self">4</a><a href="p3" target="_self">下一页</a>)",
         ListingKind::Search, "4"},
        // A current page that is no page number of a pager's links is not the count.
        {"current page past three digits",
         R"(<a href="p1" target="_self">1</a><span class="current">1000</span>)", ListingKind::Search, "1"},
        {"current page with a fraction",
         R"(<a href="p1" target="_self">1</a><span class="current">2.5</span>)", ListingKind::Search, "1"},
        {"a current page alone is no pager", R"(<span class="current">1</span>)", ListingKind::Category, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPageCount(c.page, c.kind), c.count);
    }
}

TEST(PagerTextTest, ReleaseEstimateAndPageTexts) {
    // The estimate counts 50 releases for each page before the last: (37 - 1) * 50 = 1800.
    EXPECT_EQ(listingCountTexts("37", "50").releases, "1800+");
    EXPECT_EQ(listingCountTexts("37", "50").pages, "37");
    // The rows found do not enter the estimate when there is a pager: 2 rows on 4 pages still give
    // 3 * 50 = 150.
    EXPECT_EQ(listingCountTexts("4", "2").releases, "150+");
    EXPECT_EQ(listingCountTexts("1", "9").releases, "0+");
    // Without a pager: the rows found, on one page.
    EXPECT_EQ(listingCountTexts("0", "17").releases, "17");
    EXPECT_EQ(listingCountTexts("0", "17").pages, "1");
}

TEST(PagerTextTest, PageNumbersCompareAsNumbersWithTolerance) {
    EXPECT_EQ(pageNumberValue("12"), 12);
    EXPECT_EQ(pageNumberValue("x"), 0);
    EXPECT_EQ(pageNumberValue(""), 0);
    // Leading digits count and the rest is ignored; text with no leading digits gives 0.
    EXPECT_EQ(pageNumberValue("3abc"), 3);
    EXPECT_TRUE(pageNumbersEqual(pageNumberValue("2"), pageNumberValue("2.00000001")));
    EXPECT_FALSE(pageNumbersEqual(1, 2));
    EXPECT_TRUE(pageNumberLess(1, 2));
    // Values within the tolerance count as equal, so neither is less, although 2 is strictly below
    // 2.00000001.
    EXPECT_FALSE(pageNumberLess(2, 2.00000001));
}

} // namespace
} // namespace pianta
