// The page addresses of the paging buttons: the listing's first page and the page number text.

#include "site/Paging.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(PageNumberTextTest, WholeNumbersHaveNoDecimalPoint) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1, "1"},     {37, "37"},   {0, "0"},      {-1, "-1"},
                          {2.5, "2.5"}, {999, "999"}, {1000, "1000"}};
    for (const Case& c : cases)
        EXPECT_EQ(PageNumberText(c.value), c.text) << c.value;
}

TEST(ListingFirstPageTest, FollowsTheListingLoadedLast) {
    AppState state;
    state.CategoryUrl = "http://site.test/index.php?sort_id=3";
    state.SearchUrl = "http://site.test/search.php?keyword=%61";
    EXPECT_EQ(ListingFirstPage(state), "");
    state.NavMode = 1;
    EXPECT_EQ(ListingFirstPage(state), state.CategoryUrl);
    state.NavMode = 2;
    EXPECT_EQ(ListingFirstPage(state), state.SearchUrl);
}

} // namespace
} // namespace pianta
