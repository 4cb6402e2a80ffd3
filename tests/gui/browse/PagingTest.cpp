// The four paging buttons over a listing of 37 pages of the demo site, over HTTP, end to end: the address
// of each page, the page label and the buttons after each click; paging keeps the listing's counts. The
// keys Ctrl+PgDn and Ctrl+PgUp are in KeyboardTest; the rules step by step are the browse controller's
// (tests/browse).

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

TEST(PagingTest, WalksACategoryOverHttpWithTheButtonsEnabledByTheRules) {
    BrowsingOptions options;
    options.overHttp = true;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2); // 欧美电影: 37 pages
    ASSERT_EQ(browsing.pagingButtons(), paging(false, true));
    const QString releases = browsing.pane(StatusBar::Releases), pages = browsing.pane(StatusBar::Pages);

    const Click clicks[] = {
        {names::kNextPageButton, "/index.php?sort_id=3&page=2", "2", paging(true, true)},
        {names::kLastPageButton, "/index.php?sort_id=3&page=37", "37", paging(true, false)},
        {names::kPreviousPageButton, "/index.php?sort_id=3&page=36", "36", paging(true, true)},
        {names::kFirstPageButton, "/index.php?sort_id=3", "1", paging(false, true)},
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
              expectedCells(browsing.pageText("index.php?sort_id=3&page=1"), ReleaseView::Split, true));
}

} // namespace
} // namespace pianta::test
