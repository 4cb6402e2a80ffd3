// Choosing a category and paging through its listing, as the browse controller decides them: the address
// asked for, the rows, the status, the paging buttons after every step and the category box's cooldown,
// counted down on the test's clock; a listing opened at one of its pages, as the next run restores it.

#include "support/BrowseRig.h"

#include "Catalogue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

PagingButtons paging(bool firstPair, bool lastPair) {
    return {firstPair, lastPair};
}

struct CategoryCase {
    const char* name;
    int entry;          // in the category box
    const char* target; // asked of the site
    int releases;       // in the demo site's listing
};

void PrintTo(const CategoryCase& c, std::ostream* out) {
    *out << c.name;
}

int allReleases() {
    int total = 0;
    for (const demo::CategoryInfo& category : demo::Categories())
        total += category.releases;
    return total;
}

class CategoryChoiceTest : public testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryChoiceTest, LoadsTheFirstPageWithItsCountsAndLocksTheBox) {
    const CategoryCase& c = GetParam();
    BrowseRig rig;
    const int pages = demo::PageCountFor(c.releases);
    QSignalSpy chosen(&rig.controller, &BrowseController::categoryChosen);
    ASSERT_TRUE(rig.chooseCategory(c.entry));

    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(rig.site.requests(), std::vector<std::string>{std::string("/") + c.target});
    const ShownListing& listing = rig.controller.listing();
    EXPECT_EQ(listing.kind, ListingKind::Category);
    EXPECT_EQ(listing.firstPage, rig.url(c.target));
    EXPECT_EQ(listing.category, c.entry);
    EXPECT_EQ(listing.currentPage, std::optional<std::string>("1"));
    // Every release of the page, as the parser forms it (translated).
    const Cells expected = expectedCells(rig.site.pageText(c.target), ReleaseView::Split);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(modelCells(rig.model), expected);

    const ListStatus& status = rig.controller.status();
    EXPECT_EQ(status.state, LoadState::Done);
    EXPECT_EQ(status.note, QString());
    EXPECT_EQ(status.cacheAge, QString());
    EXPECT_EQ(status.pages, QString::number(pages));
    if (pages > 1) {
        EXPECT_EQ(status.releases, QString::number((pages - 1) * 50) + QStringLiteral("+"));
        EXPECT_EQ(rig.controller.pagingEnabled(), paging(false, true));
    } else {
        // Without a pager the count is the rows the parser found, and there is nothing to page.
        EXPECT_EQ(status.releases, QString::number(expected.size()));
        EXPECT_EQ(rig.controller.pagingEnabled(), paging(false, false));
    }
    EXPECT_FALSE(rig.controller.categoryBoxEnabled());
    EXPECT_EQ(rig.controller.categoryCooldown(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryChoiceTest,
    testing::Values(CategoryCase{"RiHanDianYing", 3, "index.php?sort_id=8", 15 * 50 + 25},
                    CategoryCase{"OuMeiDianYing", 2, "index.php?sort_id=3", 36 * 50 + 41},
                    CategoryCase{"OnePageNoPager", 9, "index.php?sort_id=10", 23},
                    CategoryCase{"ZuiXinGengXin", 11, "index.php?", allReleases()}),
    [](const testing::TestParamInfo<CategoryCase>& info) { return info.param.name; });

TEST(CooldownTest, TheCategoryBoxRestsFiveSecondsAndTheSearchTenCountedDownEverySecond) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(0));
    ASSERT_TRUE(rig.search(QStringLiteral("Mad")));
    QSignalSpy changes(&rig.controller, &BrowseController::navigationChanged);
    std::vector<std::optional<int>> category{rig.controller.categoryCooldown()};
    std::vector<std::optional<int>> search{rig.controller.searchCooldown()};
    for (int second = 1; second <= 10; ++second) {
        // Paging stays usable during both cooldowns.
        EXPECT_EQ(rig.controller.pagingEnabled(), paging(false, true)) << second;
        rig.clock.advance(999ms);
        EXPECT_EQ(rig.controller.searchCooldown(), search.back()) << "a step before its second";
        rig.clock.advance(1ms);
        category.push_back(rig.controller.categoryCooldown());
        search.push_back(rig.controller.searchCooldown());
        EXPECT_EQ(rig.controller.categoryBoxEnabled(), !category.back().has_value());
        EXPECT_EQ(rig.controller.searchButtonEnabled(), !search.back().has_value());
    }
    using Steps = std::vector<std::optional<int>>;
    EXPECT_EQ(category, (Steps{5, 4, 3, 2, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               std::nullopt, std::nullopt}));
    EXPECT_EQ(search, (Steps{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, std::nullopt}));
    EXPECT_EQ(changes.count(), (5 + 1) + (10 + 1)) << "the controls hear of every step and each end";
    EXPECT_EQ(rig.clock.pendingTimers(), 0u);
    // The search's page 2 is the search's, though the category's cooldown ran beside it.
    ASSERT_TRUE(rig.page(PageStep::Next));
    EXPECT_EQ(rig.site.requests().back(), "/search.php?keyword=%4D%61%64&page=2");
}

TEST(CooldownTest, NothingLoadsWhileTheBoxRests) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    rig.controller.chooseCategory(3);
    EXPECT_EQ(rig.controller.activity(), BrowseController::Activity::Idle);
    EXPECT_EQ(rig.runner.pending(), 0u) << "no request was made";
    rig.clock.advance(5s);
    ASSERT_TRUE(rig.chooseCategory(3));
    EXPECT_EQ(rig.site.requests().back(), "/index.php?sort_id=8");
}

struct Step {
    PageStep step;
    const char* request; // asked of the site
    const char* page;    // the page on show afterwards
    PagingButtons buttons;
};

TEST(PagingTest, WalksACategoryWithTheButtonsEnabledByTheRules) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2)); // 欧美电影: 37 pages
    ASSERT_EQ(rig.controller.pagingEnabled(), paging(false, true));
    const ListStatus first = rig.controller.status();
    const Step steps[] = {
        {PageStep::Next, "/index.php?sort_id=3&page=2", "2", paging(true, true)},
        {PageStep::Last, "/index.php?sort_id=3&page=37", "37", paging(true, false)},
        // Previous never disables last/next; next never disables first/previous.
        {PageStep::Previous, "/index.php?sort_id=3&page=36", "36", paging(true, true)},
        {PageStep::Next, "/index.php?sort_id=3&page=37", "37", paging(true, false)},
        {PageStep::First, "/index.php?sort_id=3", "1", paging(false, true)},
        {PageStep::Next, "/index.php?sort_id=3&page=2", "2", paging(true, true)},
        // Back to page 1 is the listing's first page, by its own address.
        {PageStep::Previous, "/index.php?sort_id=3", "1", paging(false, true)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.request);
        ASSERT_TRUE(rig.page(step.step));
        EXPECT_EQ(rig.site.requests().back(), step.request);
        EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>(step.page));
        EXPECT_EQ(rig.controller.pagingEnabled(), step.buttons);
        EXPECT_EQ(rig.controller.status().state, LoadState::Done);
        // Paging keeps the listing's counts.
        EXPECT_EQ(rig.controller.status().releases, first.releases);
        EXPECT_EQ(rig.controller.status().pages, first.pages);
        EXPECT_EQ(
            modelCells(rig.model),
            expectedCells(rig.site.pageText(std::string_view(step.request).substr(1)), ReleaseView::Split));
    }
    // A step the buttons do not allow asks for nothing.
    const std::size_t asked = rig.site.requests().size();
    rig.controller.page(PageStep::First);
    EXPECT_EQ(rig.runner.pending(), 0u);
    EXPECT_EQ(rig.site.requests().size(), asked);
}

TEST(PagingTest, TheNewestReleasesPageWithAnAmpersandAfterTheQuestionMark) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(11));
    ASSERT_TRUE(rig.page(PageStep::Next));
    EXPECT_EQ(rig.site.requests().back(), "/index.php?&page=2");
    EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("2"));
}

TEST(PagingTest, AListingOpenedAtOneOfItsPagesHasTheButtonsOfThatPage) {
    const struct {
        const char* page;
        const char* request;
        PagingButtons buttons;
    } cases[] = {
        {"37", "/index.php?sort_id=3&page=37", paging(true, false)},
        {"20", "/index.php?sort_id=3&page=20", paging(true, true)},
        {"2", "/index.php?sort_id=3&page=2", paging(true, true)},
        // Page 1, or none, is the listing's first page by its own address.
        {"1", "/index.php?sort_id=3", paging(false, true)},
        {"", "/index.php?sort_id=3", paging(false, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        BrowseRig rig;
        rig.controller.openListing({ListingKind::Category, rig.url("index.php?sort_id=3"), 2, {}}, c.page);
        ASSERT_TRUE(rig.settle());
        EXPECT_EQ(rig.site.requests(), std::vector<std::string>{c.request});
        EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>(*c.page ? c.page : "1"));
        EXPECT_EQ(rig.controller.listing().firstPage, rig.url("index.php?sort_id=3"));
        EXPECT_EQ(rig.controller.status().pages, QStringLiteral("37"));
        EXPECT_EQ(rig.controller.pagingEnabled(), c.buttons);
        EXPECT_EQ(rig.controller.categoryCooldown(), 5) << "opened anew, as a choice of the user's";
    }
}

} // namespace
} // namespace pianta::test
