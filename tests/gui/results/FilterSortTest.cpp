// The filter box and the sortable headers of the result lists, against the demo site: the rows shown
// narrow as words are typed without a request, stay narrowed across pages, translation and views, and a
// click on a header sorts by what its column holds; the actions on a row reach the release shown there.

#include "support/Browsing.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/rows/NameOrder.h"
#include "core/rows/SortKeys.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>

namespace pianta::test {
namespace {

QLineEdit* filterBox(Browsing& browsing) {
    return browsing.app().find<QLineEdit>(names::kFilterBox);
}

QLabel* filterCount(Browsing& browsing) {
    return browsing.app().find<QLabel>(names::kFilterCount);
}

// Clears the box before typing, so the new words replace the earlier filter instead of being added
// to it. The words then go in through the box itself, as a user's would.
void typeFilter(Browsing& browsing, const QString& text) {
    QLineEdit* box = filterBox(browsing);
    box->clear();
    typeText(box, text);
}

// The rows of the list's page whose shown cells hold word (in any case) and, if given, not without.
Cells rowsHolding(Browsing& browsing, const QTreeView* list, const QString& word,
                  const QString& without = {}) {
    // The expected rows come from the model, which holds the whole page whatever the filter does,
    // so the check does not lean on the filtered list itself. Rows come back in page order with
    // hidden columns included; they can be compared with listCells only while the list is
    // unsorted.
    const ReleaseModel& model = browsing.model();
    Cells rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QString shown;
        std::vector<std::string> cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.push_back(model.cell(row, column).toStdString());
            // Only shown columns are searched, as a match in a hidden one would puzzle the user.
            // The line break after each cell keeps a word from matching across two cells: "10"
            // beside "80p" must not count as "1080p".
            if (!list->isColumnHidden(column)) shown += model.cell(row, column) + QChar(u'\n');
        }
        // The empty check on without is needed because a QString contains the empty string:
        // without it, leaving the argument out would reject every row.
        if (shown.contains(word, Qt::CaseInsensitive) &&
            (without.isEmpty() || !shown.contains(without, Qt::CaseInsensitive)))
            rows.push_back(std::move(cells));
    }
    return rows;
}

// Reads one column from top to bottom as the list shows it, after filter and sort, so the result
// can be checked for order directly. The column is the logical index, hidden columns counted.
std::vector<std::string> column(const QTreeView* list, int column) {
    std::vector<std::string> values;
    for (const std::vector<std::string>& row : listCells(list))
        values.push_back(row[static_cast<std::size_t>(column)]);
    return values;
}

std::vector<std::int64_t> bytes(const std::vector<std::string>& sizes) {
    std::vector<std::int64_t> values;
    // A size that cannot be read becomes -1, below any real size. The result thus keeps one value
    // per row, and such a size standing among readable ones breaks the order check.
    for (const std::string& size : sizes)
        values.push_back(sizeInBytes(size).value_or(-1));
    return values;
}

TEST(FilterTest, TypedWordsNarrowTheRowsWithoutAFetchAndEscBringsThemBack) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    ASSERT_EQ(list->model()->rowCount(), 50);
    // Taken after the category has loaded, so that any later difference can only come from the
    // filter steps below.
    const std::size_t requests = browsing.requests().size();
    EXPECT_TRUE(filterCount(browsing)->isHidden());

    // Ctrl+F from the list puts the keyboard in the box.
    QWidget* window = &browsing.app().window();
    QApplication::setActiveWindow(window); // the category box's list had the keyboard last
    // Activation arrives from the window system later on, and a widget gets the keyboard focus
    // only in an active window. Without the wait the focus check below could fail by timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), filterBox(browsing));

    // In any case: the site writes "1080P".
    const Cells fullHd = rowsHolding(browsing, list, QStringLiteral("1080p"));
    // The word must match some rows but not all 50. With none or all of them matching, the
    // comparison below could pass with a filter that does nothing useful.
    ASSERT_GT(fullHd.size(), 0u);
    ASSERT_LT(fullHd.size(), 50u);
    typeFilter(browsing, QStringLiteral("1080p"));
    EXPECT_EQ(listCells(list), fullHd);
    EXPECT_FALSE(filterCount(browsing)->isHidden());
    // The first number counts the rows left, the second stays the page's full 50.
    EXPECT_EQ(filterCount(browsing)->text(), QStringLiteral("显示 %1 / 50").arg(fullHd.size()));

    // A word with a leading minus excludes: rows must hold "1080p" and must not hold the second
    // word. The size check below makes sure that at least one row is really dropped by it.
    const Cells notBluRay = rowsHolding(browsing, list, QStringLiteral("1080p"), QStringLiteral("蓝光"));
    typeFilter(browsing, QStringLiteral("1080p -蓝光"));
    EXPECT_EQ(listCells(list), notBluRay);
    EXPECT_LT(notBluRay.size(), fullHd.size());

    // With no match the list is empty but the count stays on show, which tells an empty result
    // from an unfiltered list, where the label is hidden.
    typeFilter(browsing, QStringLiteral("no-such-word-anywhere"));
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(filterCount(browsing)->text(), QStringLiteral("显示 0 / 50"));

    QTest::keyClick(filterBox(browsing), Qt::Key_Escape);
    EXPECT_TRUE(filterBox(browsing)->text().isEmpty());
    EXPECT_EQ(list->model()->rowCount(), 50);
    EXPECT_TRUE(filterCount(browsing)->isHidden());
    EXPECT_EQ(browsing.requests().size(), requests) << "filtering never fetches";
}

TEST(FilterTest, TheFilterStaysForTheNextPageTheOtherTranslationAndTheOtherView) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    // Translated tags are filtered as shown: "蓝光" is the translated BD.
    typeFilter(browsing, QStringLiteral("蓝光"));
    const Cells firstPage = rowsHolding(browsing, list, QStringLiteral("蓝光"));
    ASSERT_GT(firstPage.size(), 0u);
    EXPECT_EQ(listCells(list), firstPage);

    browsing.click(names::kNextPageButton);
    // The model has all 50 rows of the new page although the list shows fewer: the filter lies
    // between model and list and never removes rows from the model.
    ASSERT_EQ(browsing.model().rowCount(), 50);
    EXPECT_EQ(filterBox(browsing)->text(), QStringLiteral("蓝光"));
    EXPECT_EQ(listCells(list), rowsHolding(browsing, list, QStringLiteral("蓝光")));
    // Guards the comparison above, which would also hold if the list had simply kept the first
    // page.
    EXPECT_NE(listCells(list), firstPage);

    browsing.app().click(names::kTranslateCheck); // off: the tags show as the site writes them
    EXPECT_EQ(listCells(list), rowsHolding(browsing, list, QStringLiteral("蓝光")));
    // The filter reads the cells as they are shown, so with translation off it is the site's own
    // tag that matches, again in any case.
    typeFilter(browsing, QStringLiteral("bd"));
    const Cells untranslated = rowsHolding(browsing, list, QStringLiteral("bd"));
    ASSERT_GT(untranslated.size(), 0u);
    EXPECT_EQ(listCells(list), untranslated);

    browsing.controller().setView(ReleaseView::WholeName); // as a saved display mode does
    ASSERT_TRUE(browsing.waitForLoad());
    ASSERT_EQ(browsing.model().view(), ReleaseView::WholeName);
    // The other view has its own list and columns, so the expected rows are worked out anew from
    // its model and its hidden columns; only the filter text is carried over.
    EXPECT_EQ(listCells(browsing.normalList()),
              rowsHolding(browsing, browsing.normalList(), QStringLiteral("bd")));
    EXPECT_EQ(filterCount(browsing)->text(),
              QStringLiteral("显示 %1 / 50").arg(browsing.normalList()->model()->rowCount()));
}

TEST(SortTest, AHeaderClickSortsByWhatItsColumnHoldsAndTheSortOutlivesPagesAndViews) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    // The order the site sent, kept to compare with twice: sorting must change it, and the number
    // column must bring it back exactly.
    const Cells pageOrder = listCells(list);
    const int size = static_cast<int>(SplitColumn::Size);
    const std::size_t requests = browsing.requests().size();

    // Sizes by bytes, largest first; again, smallest first.
    clickHeader(list, size);
    std::vector<std::int64_t> sizes = bytes(column(list, size));
    // Walking backwards and finding ascending order means descending order from the top. Equal
    // neighbours are allowed: 3, 2, 2 reads 2, 2, 3 from the end and passes.
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    // Shows that the click moved rows; a page that arrived sorted by size would pass the check
    // above without any sorting.
    EXPECT_NE(listCells(list), pageOrder);
    EXPECT_EQ(list->header()->sortIndicatorSection(), size);
    clickHeader(list, size);
    sizes = bytes(column(list, size));
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::AscendingOrder);

    // Names as a Chinese reader orders them; "序" gives the page's order back.
    const int title = static_cast<int>(SplitColumn::Title);
    clickHeader(list, title);
    const std::vector<std::string> titles = column(list, title);
    const NameOrder names;
    // Uses the program's own comparison rather than plain string order. The check fails only where
    // a name is less than the one above it, so equal titles may stand in either order.
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end(), [&](const std::string& a, const std::string& b) {
        return names.less(QString::fromStdString(a), QString::fromStdString(b));
    }));
    clickHeader(list, static_cast<int>(SplitColumn::Number));
    EXPECT_EQ(listCells(list), pageOrder);
    EXPECT_EQ(browsing.requests().size(), requests) << "sorting never fetches";

    // Sorted by size, the next page comes sorted by size, and so does the other view's page.
    clickHeader(list, size);
    browsing.click(names::kNextPageButton);
    sizes = bytes(column(list, size));
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    browsing.controller().setView(ReleaseView::WholeName);
    ASSERT_TRUE(browsing.waitForLoad());
    QTreeView* whole = browsing.normalList();
    // Each view numbers its columns by its own enum, so the sort has to be carried over by what
    // the column holds and not by its index.
    const int wholeSize = static_cast<int>(WholeNameColumn::Size);
    sizes = bytes(column(whole, wholeSize));
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    EXPECT_EQ(whole->header()->sortIndicatorSection(), wholeSize);
    EXPECT_EQ(whole->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The entries of the headings' menu, by heading: whether each is ticked.
std::map<QString, QAction*> columnMenu(QTreeView* list) {
    // Emits the signal a right-click on the headings leads to, so the menu is built without a real
    // mouse event. The position is a point inside the header.
    emit list->header()->customContextMenuRequested(QPoint(10, 5));
    auto* menu = list->findChild<QMenu*>(QString::fromUtf8(names::kColumnMenu));
    std::map<QString, QAction*> entries;
    // Without a menu the map is empty, so a caller's check for an entry fails cleanly instead of
    // following a null pointer.
    if (!menu) return entries;
    for (QAction* entry : menu->actions())
        entries[entry->text()] = entry;
    // The actions in the map still belong to the menu. It is only hidden here, because the callers
    // read and tick the entries after this function returns.
    menu->hide();
    return entries;
}

TEST(SortTest, ThePublicationTimeIsOfferedHiddenInTheHeadingsMenuAndSortsByTime) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    for (const ReleaseView view : {ReleaseView::Split, ReleaseView::WholeName}) {
        SCOPED_TRACE(view == ReleaseView::Split ? "split" : "whole name");
        // The program starts in the split view, so only the second round has to switch and wait
        // for the load that the switch brings.
        if (view == ReleaseView::WholeName) {
            browsing.controller().setView(view);
            ASSERT_TRUE(browsing.waitForLoad());
        }
        QTreeView* list = browsing.list(view);
        const int published = columnOf(view, ColumnKind::Published);
        EXPECT_TRUE(list->isColumnHidden(published));
        std::map<QString, QAction*> entries = columnMenu(list);
        ASSERT_TRUE(entries.contains(QStringLiteral("发布时间")));
        EXPECT_FALSE(entries.contains(QStringLiteral("资源链接")));
        EXPECT_FALSE(entries[QStringLiteral("发布时间")]->isChecked());

        // setChecked emits toggled but not triggered, so the column has to follow the change of
        // the tick itself.
        entries[QStringLiteral("发布时间")]->setChecked(true);
        EXPECT_FALSE(list->isColumnHidden(published));
        // A column that was hidden has had no width on show; once ticked it must be wide enough
        // for a whole date.
        EXPECT_GT(list->columnWidth(published),
                  list->fontMetrics().horizontalAdvance(QStringLiteral("2026-05-01")));
        clickHeader(list, published); // newest first
        std::vector<std::int64_t> times;
        for (const std::string& time : column(list, published))
            times.push_back(dateNumber(time).value_or(-1));
        EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
        // The times run from newest to oldest, so the last is the smallest. If it is above 0, no
        // row fell back to the -1 of an unreadable time, which at the end would still look sorted.
        EXPECT_GT(times.back(), 0) << "every time read";
        EXPECT_EQ(list->header()->sortIndicatorSection(), published);
        EXPECT_TRUE(columnMenu(list)[QStringLiteral("发布时间")]->isChecked());
    }
}

TEST(SortTest, EveryHeadingShowsWholeBesideTheSortMark) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    QHeaderView* header = list->header();
    for (int column = 0; column < header->count(); ++column) {
        // A hidden section has size 0 and would fail the width check below.
        if (list->isColumnHidden(column)) continue;
        SCOPED_TRACE(header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
        clickHeader(list, column);
        // The sort mark has to stand on this very column before its width is judged; otherwise the
        // loop would not be testing heading and mark together.
        ASSERT_EQ(header->sortIndicatorSection(), column);
        // What the header needs to draw the heading and the mark beside it.
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
    }
}

TEST(SortTest, TheActionsOnARowReachTheReleaseShownThere) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    // Sort and filter are both applied, so a row's number in the list no longer says which row of
    // the page it is.
    clickHeader(list, static_cast<int>(SplitColumn::Size));
    typeFilter(browsing, QStringLiteral("1080"));
    ASSERT_GT(list->model()->rowCount(), 1);
    // The release shown in the list's second row, by its link (a hidden column).
    const std::string link =
        list->model()->index(1, static_cast<int>(SplitColumn::Link)).data().toString().toStdString();
    rightClickRow(list, 1);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.lastRequest(), "/" + link);
}

} // namespace
} // namespace pianta::test
