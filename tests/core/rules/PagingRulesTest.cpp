// The paging buttons' rules: the page each step asks for and the buttons after it, as pure functions.

#include "core/rules/PagingRules.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

constexpr PagingButtons kNone{false, false};
constexpr PagingButtons kOnward{false, true};
constexpr PagingButtons kBack{true, false};
constexpr PagingButtons kBoth{true, true};

TEST(PagingRulesTest, ANewListingPagesOnwardOnlyWhenItHasAPager) {
    EXPECT_EQ(buttonsForNewListing("37"), kOnward);
    EXPECT_EQ(buttonsForNewListing("1"), kOnward);
    EXPECT_EQ(buttonsForNewListing("0"), kNone);
}

TEST(PagingRulesTest, TheButtonsAfterEachStep) {
    struct Case {
        PageStep step;
        PagingButtons before;
        const char* current; // as the loaded page reports it
        const char* count;
        PagingButtons after;
    };
    const Case cases[] = {
        {PageStep::Next, kOnward, "2", "37", kBoth},
        {PageStep::Next, kBoth, "37", "37", kBack},
        {PageStep::Last, kOnward, "37", "37", kBack},
        {PageStep::First, kBack, "1", "37", kOnward},
        // Previous never disables the last pair, next never the first.
        {PageStep::Previous, kBack, "36", "37", kBoth},
        {PageStep::Previous, kBoth, "1", "37", kOnward},
        {PageStep::Previous, kBack, "37", "37", kBack},
        {PageStep::Next, kNone, "1", "37", kOnward},
        // A failed load reports page 1: previous goes back to the start, next keeps going.
        {PageStep::Previous, kBoth, "1", "5", kOnward},
        // A page that marks something that is no number counts as 0.
        {PageStep::Next, kBoth, "x", "5", kBoth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + std::to_string(static_cast<int>(c.step)) + " at " + c.current);
        EXPECT_EQ(buttonsAfterStep(c.before, c.step, c.current, c.count), c.after);
    }
}

TEST(PagingRulesTest, ThePageEachStepAsksFor) {
    EXPECT_EQ(requestedPage(PageStep::Next, "2", "37"), "3");
    EXPECT_EQ(requestedPage(PageStep::Previous, "2", "37"), "1");
    EXPECT_EQ(requestedPage(PageStep::Last, "2", "37"), "37");
    EXPECT_EQ(requestedPage(PageStep::First, "2", "37"), "");
    EXPECT_EQ(requestedPage(PageStep::Next, "x", "37"), "1");
    EXPECT_EQ(requestedPage(PageStep::Previous, "1", "37"), "0");
}

TEST(PagingRulesTest, PageNumbersAreWrittenWithoutADecimalPointWhenWhole) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1, "1"}, {37, "37"}, {0, "0"}, {-1, "-1"}, {2.5, "2.5"}, {1000, "1000"}};
    for (const Case& c : cases)
        EXPECT_EQ(pageNumberText(c.value), c.text) << c.value;
}

} // namespace
} // namespace pianta
