// A right click on a row: the row's detail page is fetched (over HTTP against the demo site, end to
// end) and its links kept in the model, then the menu pops up, after a failed fetch too; the Menu key
// and Shift+F10; the rule of when a right click does anything.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "core/parse/DetailLinks.h"
#include "gui/ControlNames.h"
#include "gui/results/ReleaseMenu.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace pianta::test {
namespace {

// These tests send real mouse and keyboard events to the lists and follow each through the detail
// request, the links stored in the model and the popup menu. openMenu returns only when the load
// has ended, and what a test reads afterwards (the last request, the row's links, the status pane,
// the menu's visibility) relies on that wait. Tests that open a menu also hide it before they go
// on or end, because an open popup would take the input that follows. The rule of when a right
// click counts is a plain function and is tested without a window.
QMenu* menu(Browsing& browsing) {
    return browsing.app().find<QMenu>(names::kReleaseMenu);
}

// Right-clicks a row and waits for its detail page.
void openMenu(Browsing& browsing, QTreeView* list, int row) {
    rightClickRow(list, row);
    ASSERT_TRUE(browsing.waitForLoad());
}

TEST(ContextMenuTest, FetchesTheRowsDetailPageOverHttpThenPopsUpTheMenu) {
    BrowsingOptions options;
    options.overHttp = true;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    // The link is relative to the site, so the request is expected with a "/" before it and the
    // opened address with the base URL before it.
    const std::string link = browsing.model().release(3).link;

    openMenu(browsing, list, 3);

    EXPECT_EQ(list->currentIndex().row(), 3);
    EXPECT_EQ(browsing.lastRequest(), "/" + link);
    // The expected links come from the same parser run on the demo site's own page text, so this
    // compares the way over HTTP and not the parsing. The fixed beginnings checked below make sure
    // that the links are not merely equal but have the right form.
    const DetailLinks expected =
        extractDetailLinks(browsing.pageText(link), SiteAddresses(browsing.baseUrl()));
    const std::optional<DetailLinks>& links = browsing.model().detail(3);
    ASSERT_TRUE(links.has_value());
    EXPECT_EQ(links->torrentLink, expected.torrentLink);
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(links->torrentLink.rfind(browsing.baseUrl() + "down.php?hash=", 0), 0u);
    EXPECT_EQ(links->magnetLink, expected.magnetLink);
    EXPECT_EQ(links->magnetLink.rfind("magnet:?xt=urn:btih:", 0), 0u);
    EXPECT_EQ(links->magnetLink.find("&tr="), std::string::npos) << "the trackers stay behind";
    EXPECT_EQ(links->posterUrl, expected.posterUrl);
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    EXPECT_TRUE(browsing.pane(StatusBar::Elapsed).endsWith(QStringLiteral("秒")));
    EXPECT_TRUE(menu(browsing)->isVisible());
    menu(browsing)->hide();
}

TEST(ContextMenuTest, AFailedFetchLeavesTheRowWithoutLinksAndStillOpensTheMenu) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    // Row 0 loads well first. The failure on row 1 then has to leave that row without any links,
    // rather than with those of the row before.
    openMenu(browsing, browsing.defaultList(), 0);
    ASSERT_FALSE(browsing.model().detail(0)->magnetLink.empty());
    menu(browsing)->hide();
    openMenu(browsing, browsing.defaultList(), 1); // its detail page is missing
    EXPECT_EQ(browsing.lastRequest(), "/show.php?hash=zzzzzzzz");
    EXPECT_FALSE(browsing.model().detail(1).has_value()) << "nothing of the failed load is kept";
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("详细页载入失败：HTTP 404"));
    // The tip repeats the whole message, so it can still be read where the pane is too narrow for
    // it.
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("详细页载入失败：HTTP 404"));
    EXPECT_TRUE(menu(browsing)->isVisible()) << "the menu opens after a failed fetch too";
    menu(browsing)->hide();
}

TEST(ContextMenuRuleTest, FetchesOnlyWithACategoryASearchTextOrAKeyCell) {
    struct Case {
        bool categorySelected;
        const char* searchText;
        const char* keyCell; // the year, or the whole name
        bool wanted;
    };
    // Any one of the three is enough, and only the last case, with none of them, is refused. The
    // search text is not trimmed, so two blanks are enough for a fetch.
    const Case cases[] = {
        {true, "", "", true},      {false, "Mad", "", true}, {false, "  ", "", true}, // blanks count as text
        {false, "", "2015", true}, {false, "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contextMenuWanted(c.categorySelected, QString::fromUtf8(c.searchText),
                                    QString::fromUtf8(c.keyCell)),
                  c.wanted)
            << c.categorySelected << " '" << c.searchText << "' '" << c.keyCell << "'";
}

TEST(ContextMenuTest, AClickBesideEveryRowDoesNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    QTreeView* list = browsing.defaultList();
    // No category has been chosen, so the list is empty and any point in it lies beside every row.
    ASSERT_EQ(browsing.model().rowCount(), 0);
    // Both the button click and the context menu request are sent, so neither path may start a
    // fetch or open the menu.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                            list->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(list->viewport(), &event);
    // There is no load to wait for here, so the test asks at once whether one has begun. The empty
    // request list shows that none was made earlier either.
    EXPECT_FALSE(browsing.app().program().loading()) << "a detail page was asked for";
    EXPECT_TRUE(browsing.requests().empty());
    EXPECT_FALSE(menu(browsing)->isVisible());
}

// The Menu key (a context menu request from the keyboard, at the text cursor of the list as Qt places
// it) and Shift+F10 open the menu of the current row, under that row, wherever the pointer is.
TEST(ContextMenuTest, TheMenuKeyAndShiftF10OpenTheMenuOfTheCurrentRowUnderIt) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    const int row = 4;
    const QModelIndex index = list->model()->index(row, 0);
    const struct {
        const char* keys;
        std::function<void()> press;
    } cases[] = {
        {"the Menu key",
         [list] {
             // The request goes to the list and not to its viewport, as a key event reaches the
             // widget that has the focus.
             const QPoint at = list->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
             QContextMenuEvent event(QContextMenuEvent::Keyboard, at, list->mapToGlobal(at));
             QApplication::sendEvent(list, &event);
         }},
        {"Shift+F10", [list] { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The row and the focus are set again for each key, because the menu of the round before
        // had the keyboard.
        list->setCurrentIndex(index);
        list->setFocus();
        // With the pointer in the far corner of the screen, a menu placed at the pointer would
        // miss the position expected below.
        QCursor::setPos(list->screen()->geometry().bottomRight());
        c.press();
        ASSERT_TRUE(browsing.waitForLoad());
        EXPECT_EQ(browsing.lastRequest(), "/" + browsing.model().release(row).link);
        EXPECT_EQ(list->currentIndex().row(), row);
        QMenu* shown = menu(browsing);
        ASSERT_TRUE(shown->isVisible());
        const QRect cell = list->visualRect(index);
        // QRect::bottom() is the last row of pixels inside the cell, so the 1 moves to the first
        // one below it: a cell at y 80 that is 20 high has its bottom at 99, and the menu starts
        // at 100. The point is mapped from the viewport, because visualRect is given in its
        // coordinates and not in those of the list.
        EXPECT_EQ(shown->pos(), list->viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1)));
        shown->hide();
    }
}

TEST(ContextMenuTest, TheWholeNameListReadsItsOwnRows) {
    BrowsingOptions options;
    options.config = configWith("2", "1", "https://yunbo.example.com/playm3u8/?url=");
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    // Confirms that the first config value has switched the layout, since the test would otherwise
    // click in a list that is not on show.
    EXPECT_EQ(browsing.model().view(), ReleaseView::WholeName);
    QTreeView* list = browsing.normalList();
    ASSERT_GT(browsing.model().rowCount(), 0);
    const std::string link = browsing.model().release(0).link;
    openMenu(browsing, list, 0);
    EXPECT_EQ(browsing.lastRequest(), "/" + link);
    EXPECT_FALSE(browsing.model().detail(0)->magnetLink.empty());
    // The entry has to open the page of the row that was clicked in this list. Comparing the whole
    // vector also shows that the fetch itself opened nothing on the desktop.
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(names::kDetailPageEntry))->trigger();
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{browsing.baseUrl() + link});
    menu(browsing)->hide();
}

} // namespace
} // namespace pianta::test
