// The release model: a page's rows in the columns of its layout, translation as a flag that rewrites
// the tags (and what the rows sort by and are filtered on), the detail links kept per row, the marks and
// the rows new to their listing, and one reset per page.

#include "browse/releases/ReleaseModel.h"

#include "browse/releases/ReleaseColumns.h"
#include "core/parse/ReleaseCells.h"
#include "core/rows/FilterWords.h"
#include "support/BrowseRig.h"
#include "support/Fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::Cells;
using test::modelCells;

// Both layouts are parsed from the same fixture, so a test can swap one page for the other and
// still find the same release at the same row.
ListPage fixturePage(ReleaseView layout) {
    return parseListPage(test::ReadFixture("category-page2.html"), layout);
}

// The cells expected come from pageCells with translation true, because a new model translates
// until told otherwise. The spies are set up before setPage, so that a second reset, or rows
// inserted one by one, would be counted.
TEST(ReleaseModelTest, APageShowsInTheColumnsOfItsLayoutInOneReset) {
    for (const ReleaseView layout : {ReleaseView::Split, ReleaseView::WholeName}) {
        SCOPED_TRACE(layout == ReleaseView::Split ? "split" : "whole name");
        ReleaseModel model;
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
        const ListPage page = fixturePage(layout);
        model.setPage(page);
        EXPECT_EQ(resets.count(), 1);
        EXPECT_EQ(inserts.count(), 0);
        EXPECT_EQ(modelCells(model), pageCells(page, true));
        // Size is column 6 of 8 in the split layout and column 3 of 5 in the whole-name layout.
        // The alignment is tested by its bit, since the role's value may carry a vertical flag as
        // well.
        const int sizeColumn = layout == ReleaseView::Split ? 6 : 3;
        EXPECT_EQ(model.columnCount(), layout == ReleaseView::Split ? 8 : 5);
        EXPECT_TRUE(model.index(0, sizeColumn).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
        // The comparison counts as 1 in the whole-name layout, so this looks at column 3 in split
        // and at 3 - 1 = 2 in whole name.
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
    // The spies are made after setPage, so the page's own reset is not among the signals counted
    // here.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setTranslated(false);
    EXPECT_EQ(modelCells(model), pageCells(page, false));
    // The whole page is announced by one dataChanged, not one per row. A reset instead would make
    // an attached view lose its selection and current row.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    model.setTranslated(false); // no change, no signal
    EXPECT_EQ(changes.count(), 1);
    // A page set while translation is off comes untranslated.
    const ListPage whole = fixturePage(ReleaseView::WholeName);
    model.setPage(whole);
    EXPECT_EQ(modelCells(model), pageCells(whole, false));
    // This page came in while translation was off, so the model has to build the translated tags
    // from the release it holds.
    model.setTranslated(true);
    EXPECT_EQ(modelCells(model), pageCells(whole, true));
}

// Links belong to a row number, and row 1 of the next page need not be the same release. setPage
// therefore drops them and moves the generation on, which lets an answer asked for under the older
// stamp be recognised as stale.
TEST(ReleaseModelTest, DetailLinksStayWithTheirRowUntilTheNextPage) {
    ReleaseModel model;
    model.setPage(fixturePage(ReleaseView::Split));
    const Generation::Stamp generation = model.generation().current();
    EXPECT_FALSE(model.detail(1).has_value());
    model.setDetail(1, {"http://site.test/down.php?hash=x", "magnet:?xt=x", "http://img/p.jpg"});
    ASSERT_TRUE(model.detail(1).has_value());
    EXPECT_EQ(model.detail(1)->magnetLink, "magnet:?xt=x");
    // Setting row 1 must leave its neighbour without links.
    EXPECT_FALSE(model.detail(0).has_value());
    EXPECT_EQ(model.caption(1), QStringLiteral("The.Hangover"));
    model.setPage(fixturePage(ReleaseView::WholeName));
    EXPECT_FALSE(model.generation().isCurrent(generation));
    EXPECT_FALSE(model.detail(1).has_value());
    // The caption follows the layout: the title cell alone in split, the whole translated name
    // here.
    EXPECT_EQ(model.caption(1), QString::fromStdString(nameCell(model.release(1).name, true)));
}

TEST(ReleaseModelTest, ACellByWhatItHoldsIsTheSameColumnInEitherView) {
    ReleaseModel model;
    model.setPage(fixturePage(ReleaseView::Split));
    // The cast picks the lookup by column number, so both ways to the same cell are compared.
    EXPECT_EQ(model.cell(1, ColumnKind::Year), model.cell(1, static_cast<int>(SplitColumn::Year)));
    EXPECT_EQ(model.cell(1, ColumnKind::Name), QStringLiteral("The.Hangover"));
    model.setPage(fixturePage(ReleaseView::WholeName));
    EXPECT_EQ(model.cell(1, ColumnKind::Year), QString()) << "the whole-name view has no year";
    EXPECT_EQ(model.cell(1, ColumnKind::Name), model.cell(1, static_cast<int>(WholeNameColumn::Name)));
}

// The filter text must match what the user sees, so it has to be rebuilt whenever translation
// rewrites the cells.
TEST(ReleaseModelTest, TheFilterLooksInTheColumnsShownAsTheyShowAndFollowsTheTranslation) {
    ReleaseModel model;
    model.setPage(fixturePage(ReleaseView::Split));
    const int row = 1;
    // The expected text is put together from the model's cells at the moment of the call, so the
    // same lambda serves before and after the translation is switched off.
    const auto shown = [&] {
        QStringList cells;
        for (const SplitColumn column : {SplitColumn::Number, SplitColumn::Year, SplitColumn::Title,
                                         SplitColumn::Quality, SplitColumn::Tracks, SplitColumn::Size})
            cells << model.cell(row, static_cast<int>(column));
        return filterText(cells);
    };
    EXPECT_EQ(model.filterText(row), shown()) << "not the time, shown on request, nor the link";
    const QString translated = model.filterText(row);
    // A mark changes nothing the rows are filtered or sorted on.
    model.setMark(row, MarkKind::MagnetCopied, std::chrono::system_clock::time_point(std::chrono::hours(1)));
    EXPECT_EQ(model.filterText(row), translated);
    model.setTranslated(false);
    EXPECT_EQ(model.filterText(row), shown());
    // This proves that row 1 holds a tag that translation changes. Without such a tag, the
    // comparison above would pass even if the filter text were never rebuilt.
    EXPECT_NE(model.filterText(row), translated);
}

TEST(ReleaseModelTest, MarksAndNewRowsShowInTheirRolesAndTheTooltip) {
    ReleaseModel model;
    model.setPage(fixturePage(ReleaseView::Split));
    ReleaseMarkTimes copied;
    // The time is 57 years of 365 days after the epoch. Its exact value does not matter, as the
    // tooltip is checked only up to where the time begins.
    const auto at = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 57));
    copied[MarkKind::MagnetCopied] = at;
    // Entry i of both lists belongs to row i: row 0 is new without a mark, row 1 is marked but not
    // new. The page has more rows than the two entries, which is what the check on row 2 relies
    // on.
    model.setMarks({ReleaseMarkTimes{}, copied}, {true, false});
    // An entry with no times in it counts as no mark, and the role then answers with an invalid
    // QVariant.
    EXPECT_FALSE(model.index(0, 0).data(ReleaseModel::MarkRole).isValid());
    EXPECT_TRUE(model.index(0, 3).data(ReleaseModel::NewRole).toBool());
    EXPECT_TRUE(model.isNew(0));
    EXPECT_TRUE(model.index(1, 0).data(ReleaseModel::MarkRole).isValid());
    EXPECT_TRUE(
        model.index(1, 3).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("已复制磁力链接 ")));
    EXPECT_FALSE(model.isNew(1));
    EXPECT_FALSE(model.isNew(2)) << "rows past the entries given are neither marked nor new";
    model.clearMarks();
    EXPECT_FALSE(model.index(1, 0).data(ReleaseModel::MarkRole).isValid());
    EXPECT_TRUE(model.isNew(0)) << "clearing the marks leaves the rows new";
}

} // namespace
} // namespace pianta
