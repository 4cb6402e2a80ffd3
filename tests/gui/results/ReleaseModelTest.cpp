// The release model: a page's rows in the columns of its layout, translation as a flag that rewrites
// the tags, the detail links kept per row, and one reset per page.

#include "browse/releases/ReleaseModel.h"

#include "browse/releases/ReleaseColumns.h"
#include "core/parse/ReleaseCells.h"
#include "gui/results/ReleaseSortFilter.h"
#include "support/Fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pianta {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// Reads the cells through index() and data() alone, as a view would, so a comparison with
// pageCells checks what the model displays. The width comes from the model, so a layout with too
// few or too many columns fails the comparison too.
Cells modelCells(const ReleaseModel& model) {
    Cells rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.push_back(model.index(row, column).data().toString().toStdString());
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Parses the same saved page for either layout, so differences between two results come from the
// layout.
ListPage fixturePage(ReleaseView layout) {
    return parseListPage(test::ReadFixture("category-page2.html"), layout);
}

TEST(ReleaseModelTest, APageShowsInTheColumnsOfItsLayoutInOneReset) {
    for (const ReleaseView layout : {ReleaseView::Split, ReleaseView::WholeName}) {
        SCOPED_TRACE(layout == ReleaseView::Split ? "split" : "whole name");
        ReleaseModel model;
        // Both spies must exist before setPage, or its signals would go uncounted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        const ListPage page = fixturePage(layout);
        model.setPage(page);
        EXPECT_EQ(resets.count(), 1);
        EXPECT_EQ(inserts.count(), 0);
        // Nothing has called setTranslated, so this also pins that a new model starts out
        // translated.
        EXPECT_EQ(modelCells(model), pageCells(page, true));
        const int sizeColumn = layout == ReleaseView::Split ? 6 : 3;
        EXPECT_EQ(model.columnCount(), layout == ReleaseView::Split ? 8 : 5);
        // The role holds combined alignment flags, so the horizontal bit is masked out instead of
        // comparing the whole value.
        EXPECT_TRUE(model.index(0, sizeColumn).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        // The bool counts as 0 or 1: column 3 in the split layout, 3 - 1 = 2 in the whole-name
        // one.
        EXPECT_TRUE(
            model.index(0, 3 - (layout == ReleaseView::WholeName)).data(Qt::TextAlignmentRole).toInt() &
            Qt::AlignLeft);
        EXPECT_EQ(model.headerData(sizeColumn, Qt::Horizontal).toString(), QStringLiteral("大小"));
    }
}

TEST(ReleaseModelTest, TranslationIsAFlagThatRewritesTheTagsOnShow) {
    ReleaseModel model;
    const ListPage page = fixturePage(ReleaseView::Split);
    model.setPage(page);
    // Created after setPage, so the reset for the page itself is not in the counts below.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setTranslated(false);
    EXPECT_EQ(modelCells(model), pageCells(page, false));
    // One dataChanged covers the whole page. A reset instead would make attached views drop their
    // selection and current row.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    model.setTranslated(false); // no change, no signal
    EXPECT_EQ(changes.count(), 1);
    // A page set while translation is off comes untranslated.
    const ListPage whole = fixturePage(ReleaseView::WholeName);
    // The flag belongs to the model, not to the page, and must survive setPage.
    model.setPage(whole);
    EXPECT_EQ(modelCells(model), pageCells(whole, false));
    model.setTranslated(true);
    EXPECT_EQ(modelCells(model), pageCells(whole, true));
}

// The rows' titles, top to bottom, as the lists show them sorted by column.
std::vector<std::string> sortedTitles(ReleaseSortFilter& rows, SplitColumn column, Qt::SortOrder order) {
    // Sorting reorders the proxy's rows and leaves the model's alone, so the titles have to be
    // read through the proxy.
    rows.sort(static_cast<int>(column), order);
    std::vector<std::string> titles;
    for (int row = 0; row < rows.rowCount(); ++row)
        titles.push_back(
            rows.index(row, static_cast<int>(SplitColumn::Title)).data().toString().toStdString());
    return titles;
}

TEST(ReleaseModelTest, QualitiesSortByResolutionNamesByPinyinAndEmptyCellsGoLastEitherWay) {
    const struct {
        const char* title;
        const char* quality;
        const char* tracks;
    } releases[] = {
        {"星际穿越", "HD720P", "英语.中字"},   {"阿甘正传", "", ""},
        {"北京遇上西雅图", "BD2160P", "国语"}, {"猫鼠游戏", "HDTC", "粤语"},
        {"银河补习班", "HD1080P", ""},
    };
    ListPage page{ReleaseView::Split, {}};
    for (const auto& r : releases) {
        Release release;
        release.title = r.title;
        release.quality = r.quality;
        release.tracks = r.tracks;
        page.releases.push_back(release);
    }
    ReleaseModel model;
    model.setPage(page);
    ReleaseSortFilter rows(model);
    using Titles = std::vector<std::string>;
    // HDTC names no resolution and ranks below 720. Ascending is not this list reversed: the
    // release with an empty quality stays last in both.
    EXPECT_EQ(sortedTitles(rows, SplitColumn::Quality, Qt::DescendingOrder),
              (Titles{"北京遇上西雅图", "银河补习班", "星际穿越", "猫鼠游戏", "阿甘正传"}));
    EXPECT_EQ(sortedTitles(rows, SplitColumn::Quality, Qt::AscendingOrder),
              (Titles{"猫鼠游戏", "星际穿越", "银河补习班", "北京遇上西雅图", "阿甘正传"}));
    // Pinyin gives a, bei, mao, xing, yin. Plain code point order would start with 北 and put 阿
    // last.
    EXPECT_EQ(sortedTitles(rows, SplitColumn::Title, Qt::AscendingOrder),
              (Titles{"阿甘正传", "北京遇上西雅图", "猫鼠游戏", "星际穿越", "银河补习班"}));
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const Titles titles = sortedTitles(rows, SplitColumn::Tracks, order);
        // Both releases without tracks come last, in the same order between themselves whichever
        // way the column is sorted.
        EXPECT_EQ(Titles(titles.end() - 2, titles.end()), (Titles{"阿甘正传", "银河补习班"}))
            << "empty: last";
    }
    // A header view asks for this role to choose the direction of the first click on a column.
    EXPECT_EQ(
        model.headerData(static_cast<int>(SplitColumn::Quality), Qt::Horizontal, Qt::InitialSortOrderRole),
        static_cast<int>(Qt::DescendingOrder))
        << "the sharpest first";
}

TEST(ReleaseModelTest, DetailLinksStayWithTheirRowUntilTheNextPage) {
    ReleaseModel model;
    model.setPage(fixturePage(ReleaseView::Split));
    // Taken before the page changes, as work started for this page would hold it.
    const Generation::Stamp generation = model.generation().current();
    EXPECT_FALSE(model.detail(1).has_value());
    model.setDetail(1, {"http://site.test/down.php?hash=x", "magnet:?xt=x", "http://img/p.jpg"});
    ASSERT_TRUE(model.detail(1).has_value());
    EXPECT_EQ(model.detail(1)->magnetLink, "magnet:?xt=x");
    EXPECT_FALSE(model.detail(0).has_value());
    // In the split layout the caption is the title alone; in the whole-name layout, below, it is
    // the full name with its tags translated.
    EXPECT_EQ(model.caption(1), QStringLiteral("The.Hangover"));
    model.setPage(fixturePage(ReleaseView::WholeName));
    // setDetail takes a bare row number, so an outdated stamp is how late work can tell that its
    // row belongs to an earlier page.
    EXPECT_FALSE(model.generation().isCurrent(generation));
    // The details go even though the new page comes from the same fixture: setPage does not match
    // old rows with new ones.
    EXPECT_FALSE(model.detail(1).has_value());
    EXPECT_EQ(model.caption(1), QString::fromStdString(nameCell(model.release(1).name, true)));
}

} // namespace
} // namespace pianta
