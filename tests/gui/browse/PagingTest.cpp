// The four paging buttons over a listing of 37 pages: the address of each page, the page label and the
// buttons after each click; paging keeps the listing's counts. A listing opened at its last page (as the
// next run restores it) pages as one stepped there.

#include "gui/ControlNames.h"
#include "support/Browsing.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

struct Click {
    const char* button;  // objectName
    const char* request; // asked of the site
    const char* label;   // the page label afterwards
    std::array<bool, 4> buttons;
};

TEST(PagingTest, WalksACategoryWithTheButtonsEnabledByTheRules) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2); // 欧美电影: 37 pages
    ASSERT_EQ(browsing.pagingButtons(), paging(false, true));
    const QString releases = browsing.pane(StatusBar::Releases), pages = browsing.pane(StatusBar::Pages);

    const Click clicks[] = {
        {names::kNextPageButton, "/index.php?sort_id=3&page=2", "2", paging(true, true)},
        {names::kLastPageButton, "/index.php?sort_id=3&page=37", "37", paging(true, false)},
        // Previous never disables last/next; next never disables first/previous.
        {names::kPreviousPageButton, "/index.php?sort_id=3&page=36", "36", paging(true, true)},
        {names::kNextPageButton, "/index.php?sort_id=3&page=37", "37", paging(true, false)},
        {names::kFirstPageButton, "/index.php?sort_id=3", "1", paging(false, true)},
        {names::kNextPageButton, "/index.php?sort_id=3&page=2", "2", paging(true, true)},
        // Back to page 1 is the listing's first page, by its own address.
        {names::kPreviousPageButton, "/index.php?sort_id=3", "1", paging(false, true)},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::string(click.button) + " " + click.request);
        ASSERT_TRUE(browsing.app().find<QWidget>(click.button)->isEnabled());
        browsing.click(click.button);
        EXPECT_EQ(browsing.lastRequest(), click.request);
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(),
                  QString::fromUtf8(click.label));
        EXPECT_EQ(browsing.pagingButtons(), click.buttons);
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
        EXPECT_EQ(browsing.pane(StatusBar::Releases), releases);
        EXPECT_EQ(browsing.pane(StatusBar::Pages), pages);
    }
    // The rows are those of the page on show.
    EXPECT_EQ(listCells(browsing.defaultList()),
              expectedCells(fetchDecoded(browsing.baseUrl() + "index.php?sort_id=3&page=1"),
                            ReleaseView::Split, true));
}

TEST(PagingTest, TheNewestReleasesPageWithAnAmpersandAfterTheQuestionMark) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(11);
    browsing.click(names::kNextPageButton);
    EXPECT_EQ(browsing.lastRequest(), "/index.php?&page=2");
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("2"));
}

TEST(PagingTest, AListingOpenedAtItsLastOrAMiddlePageHasTheButtonsOfThatPage) {
    const struct {
        const char* page;
        std::array<bool, 4> buttons;
    } cases[] = {{"37", paging(true, false)}, {"20", paging(true, true)}, {"2", paging(true, true)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        Browsing browsing;
        ASSERT_TRUE(browsing.ready());
        browsing.controller().openListing(
            {ListingKind::Category, browsing.baseUrl() + "index.php?sort_id=3", 2, {}}, c.page);
        ASSERT_TRUE(browsing.waitForLoad());
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QString::fromUtf8(c.page));
        EXPECT_EQ(browsing.pane(StatusBar::Pages), QStringLiteral("37"));
        EXPECT_EQ(browsing.pagingButtons(), c.buttons);
    }
}

} // namespace
} // namespace pianta::test
