// Several rows at once in the window: rows selected with Ctrl, Shift or Ctrl+A; Ctrl+C and the menu of a
// selection copy their links one a line in the order shown (over HTTP against the demo site, end to
// end), rows without a link are named in a notice, Esc stops the copy, many detail pages open only when
// the user says so. The job itself is the library's (tests/browse).

#include "support/Browsing.h"

#include "browse/bulk/BulkLinkJob.h"
#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/parse/DetailLinks.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/RowActions.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>

namespace pianta::test {
namespace {

// The links of the detail page of the release shown in row, read straight from the site.
DetailLinks linksOf(Browsing& browsing, const QTreeView* list, int row) {
    // The row is counted as the list shows it, so after a sort this still finds the page of the
    // release seen there. The links expected come from the site's own page through the parser, and
    // no test has to write them out.
    return extractDetailLinks(browsing.pageText(shownLink(list, row)), SiteAddresses(browsing.baseUrl()));
}

// Counts the requests whose target starts with one of the three paths below; those for listings do
// not count. The requests are taken into one vector first, so begin and end belong to the same
// sequence.
std::size_t detailRequests(Browsing& browsing) {
    const std::vector<std::string> requests = browsing.requests();
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [](const std::string& target) {
            return target.starts_with("/show.php") || target.starts_with("/fault/detail") ||
                   target.starts_with("/fault/poster");
        }));
}

// The tests activate the window before they call this: Qt matches a window's shortcuts only while
// that window is active.
void copyWithKeys(QTreeView* list) {
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
}

// Waits up to ten seconds, as the menu need not be up when the right click returns. The action is
// looked up in the window by its object name. Triggering an action from code closes no menu, so
// the menu is hidden first. A failed assertion here leaves only this helper; the calling test goes
// on and fails at its own checks.
void triggerEntry(Browsing& browsing, const char* entry) {
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 10000));
    QAction* action = browsing.app().window().findChild<QAction*>(QString::fromUtf8(entry));
    menu->hide();
    action->trigger();
}

// A clipboard text's lines.
std::vector<std::string> lines(const std::string& text) {
    // Empty parts are kept: "a\nb\n" gives "a", "b" and "", so a line end too many at the end of
    // the clipboard makes a comparison fail.
    std::vector<std::string> out;
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n')))
        out.push_back(line.toStdString());
    return out;
}

// Each case starts a browsing of its own, so the clipboard, the messages and the selection of one
// case cannot pass for those of the next.
TEST(BulkLinksTest, RowsSelectedInASortedListGiveTheirLinksOverHttpOneALineInTheOrderShown) {
    struct Case {
        const char* how; // Ctrl+C, or the menu entry triggered
        bool magnet;
        const char* confirmation;
    };
    const Case cases[] = {
        {nullptr, true, "已复制 3 条磁力链接"},
        {names::kMagnetLinkEntry, true, "已复制 3 条磁力链接"},
        {names::kTorrentLinkEntry, false, "已复制 3 条种子链接"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how ? c.how : "Ctrl+C");
        BrowsingOptions options;
        options.overHttp = true;
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        activateWindow(browsing);
        QTreeView* list = browsing.defaultList();
        // Sorted before the clicks, since the row numbers below mean places in the sorted list. A
        // copy in the order the site lists the releases could then differ from the one expected.
        list->sortByColumn(static_cast<int>(SplitColumn::Size), Qt::DescendingOrder);
        // Clicked in the order 4, 1, 6 while the links are expected in the order 1, 4, 6: what
        // counts is where the rows stand, not when each was selected.
        leftClickRow(list, 4);
        leftClickRow(list, 1, Qt::ControlModifier);
        leftClickRow(list, 6, Qt::ControlModifier);
        ASSERT_EQ(list->selectionModel()->selectedRows().size(), 3);
        if (c.how) {
            // Row 4 is in the selection, so the right click keeps all three rows; on a row outside
            // it the selection would shrink to that row.
            rightClickRow(list, 4);
            triggerEntry(browsing, c.how);
        } else {
            copyWithKeys(list);
        }
        RecordingDesktop& desktop = browsing.desktop();
        // The pages come over HTTP after the key or the entry has returned, so the test waits for
        // the first text to reach the clipboard.
        ASSERT_EVENTUALLY(!desktop.clipboard.empty());

        std::vector<std::string> expected;
        for (const int row : {1, 4, 6}) {
            const DetailLinks links = linksOf(browsing, list, row);
            expected.push_back(c.magnet ? links.magnetLink : links.torrentLink);
            // Two empty links would compare equal below, so each link expected has to be there in
            // the first place.
            EXPECT_FALSE(expected.back().empty());
        }
        EXPECT_EQ(lines(desktop.clipboard.back()), expected);
        // One text for the whole selection: a write for each row would leave three entries here.
        EXPECT_EQ(desktop.clipboard.size(), 1u);
        EXPECT_TRUE(desktop.messages.empty());
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QString::fromUtf8(c.confirmation));
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), 3) << "the selection stays";
    }
}

// Checks the menu twice in one window: on a selection of four rows, then on a single row, where
// the same actions must have their plain text and cloud play back.
TEST(BulkLinksTest, TheMenuOfASelectionNamesWhatItDoesForAllItsRows) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    // Rows 0 to 3 are selected, four in all, and the right click on row 2 falls inside them.
    leftClickRow(list, 0);
    leftClickRow(list, 3, Qt::ShiftModifier);
    rightClickRow(list, 2);
    auto* menu = browsing.app().find<QMenu>(names::kReleaseMenu);
    ASSERT_EVENTUALLY(menu->isVisible());
    const auto entry = [&](const char* name) {
        return browsing.app().window().findChild<QAction*>(QString::fromUtf8(name));
    };
    EXPECT_EQ(entry(names::kDetailPageEntry)->text(), QStringLiteral("打开 4 个详细信息页"));
    EXPECT_EQ(entry(names::kTorrentLinkEntry)->text(), QStringLiteral("复制 4 条种子链接"));
    EXPECT_EQ(entry(names::kMagnetLinkEntry)->text(), QStringLiteral("复制 4 条磁力链接"));
    EXPECT_FALSE(entry(names::kCloudPlayEntry)->isEnabled()) << "cloud play is for one row";
    // and looks it: its text is drawn darker than that of an entry that applies.
    const QImage drawn = menu->grab().toImage();
    // The brightest pixel of an entry stands for the colour of its text, which works where the
    // text is lighter than the menu behind it. The entry's area is cut to the picture, so no pixel
    // outside it is read.
    const auto brightest = [&](const char* name) {
        const QRect area = menu->actionGeometry(entry(name)) & drawn.rect();
        int most = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                most = std::max(most, qGray(drawn.pixel(x, y)));
        return most;
    };
    // The grey values run from 0 to 255. The margin of 40 keeps small differences in how the edges
    // of letters are drawn from deciding: with 110 for the one entry, the other has to reach more
    // than 150.
    EXPECT_LT(brightest(names::kCloudPlayEntry) + 40, brightest(names::kMagnetLinkEntry));
    EXPECT_EQ(detailRequests(browsing), 0u) << "nothing is fetched before an entry is chosen";
    menu->hide();

    // A right click beside the selection makes its row the only one, with the menu of one row.
    rightClickRow(list, 7);
    // The row now selected alone is loaded, so the test lets that load end before it looks at the
    // menu.
    ASSERT_TRUE(browsing.waitForLoad());
    ASSERT_EVENTUALLY(menu->isVisible());
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(entry(names::kMagnetLinkEntry)->text(), QStringLiteral("磁力链接"));
    EXPECT_TRUE(entry(names::kCloudPlayEntry)->isEnabled());
    menu->hide();
}

TEST(BulkLinksTest, RowsWhoseLinkCouldNotBeHadAreNamedAndTheOthersCopied) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    const int rows = list->model()->rowCount();
    // The sums below start from this number of rows, and row 1 has to be the one whose page is
    // missing.
    ASSERT_EQ(rows, 8);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    copyWithKeys(list);
    RecordingDesktop& desktop = browsing.desktop();
    // The notice is what the test waits for, and the clipboard is checked right after it without a
    // wait: the links that came must have been copied by the time the notice is given.
    ASSERT_EVENTUALLY(!desktop.messages.empty());

    ASSERT_EQ(desktop.clipboard.size(), 1u);
    const std::vector<std::string> copied = lines(desktop.clipboard.back());
    EXPECT_EQ(copied.front(), linksOf(browsing, list, 0).magnetLink);
    // The text was split at line feeds, so a link with one inside would show up as a piece that
    // does not start as a magnet link. A carriage return survives the split and is looked for by
    // itself.
    for (const std::string& link : copied)
        EXPECT_TRUE(link.starts_with("magnet:?xt=") && link.find('\r') == std::string::npos) << link;
    const QString notice = QString::fromStdString(desktop.messages.back().text);
    const QStringList noticeLines = notice.split(QLatin1Char('\n'));
    // Were five of the eight rows copied, three would be left out, and the notice would have four
    // lines: its heading and one for each of the three.
    const int leftOut = rows - static_cast<int>(copied.size());
    ASSERT_GT(leftOut, 0);
    EXPECT_EQ(noticeLines.front(), QStringLiteral("%1 条获取失败：").arg(leftOut));
    EXPECT_EQ(noticeLines.size(), leftOut + 1) << "every row left out is named";
    const QString missing = browsing.model().caption(1); // its detail page is missing
    // The list is compared entry by entry, so the caption with its reason has to be a whole line
    // of the notice.
    EXPECT_TRUE(noticeLines.contains(missing + QStringLiteral("（详细页载入失败：HTTP 404）")))
        << notice.toStdString();
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已复制 %1 条磁力链接").arg(copied.size()));
}

TEST(BulkLinksTest, EscStopsTheCopyUnderWay) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    // The category needs at least ten rows for the loops below. With 50 rows, rows 40 to 49 are
    // held and the progress stops at 40/50, a state that stays until Esc and can be waited for.
    const int rows = list->model()->rowCount();
    // The site holds the last rows' detail pages: the copy is still going when Esc comes.
    MemorySite& site = *browsing.memorySite();
    for (int row = rows - 10; row < rows; ++row)
        site.hold(browsing.model().release(row).link);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    copyWithKeys(list);
    // The progress counts the rows answered.
    ASSERT_EVENTUALLY(browsing.pane(StatusBar::LoadState) ==
                      QStringLiteral("获取磁力链接 %1/%2").arg(rows - 10).arg(rows));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("按 Esc 取消"));
    QTest::keyClick(list, Qt::Key_Escape);
    // Read without a wait: the key itself has to end the copy and change the text before it
    // returns.
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已取消获取链接"));
    ASSERT_TRUE(browsing.waitForLoad()) << "nothing is loaded any more";
    // The held pages are given up too: a request still waiting at the site would show that the
    // stop reached only the status bar.
    for (int row = rows - 10; row < rows; ++row)
        EXPECT_EVENTUALLY(site.waiting(browsing.model().release(row).link) == 0u);
    // The links that had already come are dropped, not copied as a part of the selection.
    EXPECT_TRUE(browsing.desktop().clipboard.empty());
    EXPECT_TRUE(browsing.desktop().messages.empty());
}

// The cases stand on both sides of the limit: ten pages open without a question, eleven ask first.
TEST(BulkLinksTest, ManyDetailPagesOpenOnlyWhenTheUserSaysSo) {
    struct Case {
        int rows;
        bool answer;
        bool asked;
        std::size_t opened;
    };
    // In the first case the answer is set to no and all ten pages still open, which shows that it
    // was not asked for. The two cases of eleven differ only in the answer.
    const Case cases[] = {{10, false, false, 10}, {11, false, true, 0}, {11, true, true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, answered " << c.answer);
        Browsing browsing;
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        QTreeView* list = browsing.defaultList();
        list->sortByColumn(static_cast<int>(SplitColumn::Size), Qt::AscendingOrder);
        leftClickRow(list, 0);
        // The range runs from row 0 to the one clicked with Shift, so c.rows - 1 gives exactly
        // c.rows rows.
        leftClickRow(list, c.rows - 1, Qt::ShiftModifier);
        RecordingDesktop& desktop = browsing.desktop();
        // Set before the entry is triggered, because the question is put and answered while the
        // trigger runs; the checks after it do not wait.
        desktop.answer = c.answer;
        rightClickRow(list, 0);
        triggerEntry(browsing, names::kDetailPageEntry);

        ASSERT_EQ(desktop.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(desktop.questions.front().text,
                      "将在浏览器中打开 " + std::to_string(c.rows) + " 个详细信息页，继续吗？");
        }
        ASSERT_EQ(desktop.opened.size(), c.opened);
        // The addresses are compared place by place, so the pages have to open in the sorted
        // order, each as the site's base address followed by the row's link.
        for (std::size_t i = 0; i < c.opened; ++i)
            EXPECT_EQ(desktop.opened[i], browsing.baseUrl() + shownLink(list, static_cast<int>(i)));
        if (c.opened > 0) {
            EXPECT_EQ(browsing.pane(StatusBar::LoadState),
                      QStringLiteral("已打开 %1 个详细信息页").arg(c.opened));
        }
    }
}

} // namespace
} // namespace pianta::test
