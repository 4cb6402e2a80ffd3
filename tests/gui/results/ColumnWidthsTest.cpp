// The list columns in the fonts a system has: every size and quality the site gives shows in full, the
// lists keep their width, and a cell that cuts its text offers the whole of it as a tooltip.

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "gui/results/CellTips.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/Skin.h"
#include "gui/widgets/Look.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <numeric>

namespace pianta {
namespace {

// The first tests call fittedColumnWidths directly with made-up fonts, so each expected width can
// be worked out by hand. The rule they pin down is that columns take the width their values,
// headings or the user's choice ask for, and the title or name column absorbs the difference until
// it reaches its least width. The text form of the user's choices is tested by writing and reading
// it back. The ShownList tests then put real lists in a window with the program's skin and ask the
// cell delegate whether it cuts a text, which depends on the real font.
int total(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// A font in which every character takes `each` pixels.
CellWidth evenFont(int each) {
    // Characters are counted after the conversion from UTF-8, so a Chinese character counts once
    // and not as its three bytes. The 6 is added once for each text: at 9 px "188.25GB" takes 8 ×
    // 9 + 6 = 78. The lambda copies each, so it stays valid after evenFont returns.
    return
        [each](std::string_view text) { return static_cast<int>(QString::fromUtf8(text).size()) * each + 6; };
}

TEST(ColumnWidthsTest, WideValuesTakeTheirRoomFromTheTitleAndTheListKeepsItsWidth) {
    struct Case {
        ReleaseView layout;
        int each;
        int year; // split only
        int size;
        int quality; // split only
        int title;   // the title, or the whole name
        int total;
    };
    // The designed Split widths are 30 + 45 + 270 + 85 + 155 + 68 = 653. At 13 px year, quality
    // and size need 65 + 64 + 42 = 171 more, but the title can give only 270 - 160 = 110, so the
    // list grows by the remaining 61 to 714. In the WholeName layout the name has enough to give,
    // and the total stays 653.
    const Case cases[] = {
        {ReleaseView::Split, 4, 45, 68, 85, 270, 653}, // a narrow font: the designed widths
        // About the list font: an air date "20241231" is 8 × 9 + 6, "188.25GB" as wide, the quality
        // "WEB-DL2160P" 11 × 9 + 6.
        {ReleaseView::Split, 9, 78, 78, 105, 270 - 33 - 10 - 20, 653},
        // A wide font: the values take all the title can give, down to its least width of 160.
        {ReleaseView::Split, 13, 110, 110, 149, 160, 653 + (65 + 42 + 64) - 110},
        {ReleaseView::WholeName, 13, 0, 110, 0, 555 - 42, 653},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "layout " << static_cast<int>(c.layout) << ", " << c.each << " px");
        const std::vector<int> widths = fittedColumnWidths(c.layout, evenFont(c.each));
        EXPECT_EQ(total(widths), c.total);
        // The two layouts number their columns differently, so a width must be read with the enum
        // of its own layout.
        if (c.layout == ReleaseView::Split) {
            EXPECT_EQ(widths[static_cast<int>(SplitColumn::Year)], c.year);
            EXPECT_EQ(widths[static_cast<int>(SplitColumn::Size)], c.size);
            EXPECT_EQ(widths[static_cast<int>(SplitColumn::Quality)], c.quality);
            EXPECT_EQ(widths[static_cast<int>(SplitColumn::Tracks)], 155) << "the tags keep their width";
            EXPECT_EQ(widths[static_cast<int>(SplitColumn::Title)], c.title);
        } else {
            EXPECT_EQ(widths[static_cast<int>(WholeNameColumn::Size)], c.size);
            EXPECT_EQ(widths[static_cast<int>(WholeNameColumn::Name)], c.title);
        }
        // This index is used for both layouts, which works as long as the publication time has the
        // same place in each. The same holds for Number in the next test.
        EXPECT_EQ(widths[static_cast<int>(SplitColumn::Published)], 0) << "hidden columns stay hidden";
    }
}

TEST(ColumnWidthsTest, TheNamesTakeWhatAWiderOrNarrowerListHasOrLacks) {
    struct Case {
        ReleaseView layout;
        int listWidth;
        int title; // the title, or the whole name
        int total;
    };
    // The difference between the list and the designed 653 goes to the names: at 1200 they gain
    // 547, at 600 the title loses 53. At 300 it would have to lose 353, so it stops at 160 and the
    // columns still add up to 543.
    const Case cases[] = {
        {ReleaseView::Split, 653, 270, 653},
        {ReleaseView::Split, 1200, 270 + 547, 1200},
        {ReleaseView::Split, 600, 270 - 53, 600},
        {ReleaseView::Split, 300, 160, 653 - 270 + 160}, // wider than the list: it scrolls sideways
        {ReleaseView::WholeName, 1200, 555 + 547, 1200},
        {ReleaseView::WholeName, 500, 555 - 153, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << static_cast<int>(c.layout) << ", " << c.listWidth);
        // The 4 px font keeps every value within its designed width, so only the list's width
        // moves the numbers here.
        const std::vector<int> widths = fittedColumnWidths(c.layout, evenFont(4), c.listWidth);
        const int title = c.layout == ReleaseView::Split ? static_cast<int>(SplitColumn::Title)
                                                         : static_cast<int>(WholeNameColumn::Name);
        EXPECT_EQ(widths[static_cast<std::size_t>(title)], c.title);
        EXPECT_EQ(total(widths), c.total);
        EXPECT_EQ(widths[static_cast<int>(SplitColumn::Number)], 30) << "the other columns keep theirs";
    }
}

TEST(ColumnWidthsTest, ColumnsTheUserSizedOrHidKeepThatAndTheNamesTakeTheRest) {
    const int title = static_cast<int>(SplitColumn::Title);
    const int tracks = static_cast<int>(SplitColumn::Tracks);
    const int size = static_cast<int>(SplitColumn::Size);
    // One entry for each column: -1 leaves the column to the fitting, 0 hides it and a positive
    // number fixes its width.
    std::vector<int> chosen(static_cast<std::size_t>(SplitColumn::Count), -1);
    chosen[static_cast<std::size_t>(tracks)] = 0; // hidden
    chosen[static_cast<std::size_t>(size)] = 100; // wider
    // With the tracks gone and the size at 100, the title gets 1000 - 30 - 45 - 85 - 100 = 740.
    std::vector<int> widths = fittedColumnWidths(ReleaseView::Split, evenFont(4), 1000, chosen);
    EXPECT_EQ(widths[static_cast<std::size_t>(tracks)], 0);
    EXPECT_EQ(widths[static_cast<std::size_t>(size)], 100);
    EXPECT_EQ(total(widths), 1000) << "the title takes what is left";
    // A title sized by hand keeps its width whatever the list's.
    chosen[static_cast<std::size_t>(title)] = 200;
    // Now no column is left to absorb the rest, so a list of 1000 and one of 1400 give the same
    // widths.
    widths = fittedColumnWidths(ReleaseView::Split, evenFont(4), 1000, chosen);
    EXPECT_EQ(widths[static_cast<std::size_t>(title)], 200);
    EXPECT_EQ(widths, fittedColumnWidths(ReleaseView::Split, evenFont(4), 1400, chosen));
}

TEST(ColumnWidthsTest, ThePublicationTimeShowsOnlyWhenAskedForAndTakesItsRoomFromTheNames) {
    const auto published = static_cast<std::size_t>(SplitColumn::Published);
    const auto title = static_cast<std::size_t>(SplitColumn::Title);
    // The column is hidden at first but may be switched on by the user. The link column may not,
    // as it only carries data.
    const ReleaseColumn& time = releaseColumns(ReleaseView::Split)[published];
    EXPECT_FALSE(shownAtFirst(time));
    EXPECT_TRUE(columnHideable(ReleaseView::Split, static_cast<int>(published))) << "offered in the menu";
    EXPECT_FALSE(columnHideable(ReleaseView::Split, static_cast<int>(SplitColumn::Link)));
    // "2026-12-31 23:59" in a wide font: wider than designed.
    const int shown = shownColumnWidth(time, evenFont(9));
    // The time has 16 characters, so it needs 150 px at 9 px each.
    EXPECT_EQ(shown, 16 * 9 + 6);
    std::vector<int> chosen(static_cast<std::size_t>(SplitColumn::Count), -1);
    chosen[published] = shown;
    const std::vector<int> widths = fittedColumnWidths(ReleaseView::Split, evenFont(4), 1000, chosen);
    EXPECT_EQ(widths[published], shown);
    EXPECT_EQ(total(widths), 1000);
    // The title pays for the whole new column: at 1000 it has 270 + 347 = 617 without the time and
    // 467 with it.
    EXPECT_EQ(widths[title], fittedColumnWidths(ReleaseView::Split, evenFont(4), 1000)[title] - shown);
}

TEST(ColumnWidthsTest, EveryHeadingHasRoomForItselfAndTheSortMark) {
    // Headings 20 px a character with the mark: every one fits its designed width; at 32 px "序",
    // "年份", "清晰度" and "音轨.字幕" need more, which the title gives up.
    for (const int each : {20, 32}) {
        SCOPED_TRACE(each);
        // Unlike evenFont this adds no margin, as the 20 or 32 px for a character already include
        // the sort mark.
        const CellWidth heading = [each](std::string_view text) {
            return static_cast<int>(QString::fromUtf8(text).size()) * each;
        };
        const std::vector<int> plain = fittedColumnWidths(ReleaseView::Split, evenFont(4));
        // A list width of 0 asks for the designed total, just as leaving the argument out does for
        // plain.
        const std::vector<int> widths = fittedColumnWidths(ReleaseView::Split, evenFont(4), 0, {}, heading);
        const std::span<const ReleaseColumn> columns = releaseColumns(ReleaseView::Split);
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (widths[i] > 0) {
                EXPECT_GE(widths[i], heading(columns[i].header)) << columns[i].header;
            }
        // The number column's heading is one character: at 20 px the designed 30 is enough, at 32
        // px the column grows to 32.
        EXPECT_EQ(widths[static_cast<std::size_t>(SplitColumn::Number)], std::max(30, each));
        EXPECT_EQ(total(widths), total(plain));
    }
}

TEST(ColumnWidthsTest, TheUsersChoicesReadBackAndBadRecordsGiveNone) {
    const std::vector<int> chosen{-1, -1, 50, 300, -1, 0, 90, -1};
    EXPECT_EQ(columnChoicesText(chosen), "-1,-1,50,300,-1,0,90,-1");
    EXPECT_EQ(columnChoicesFrom(ReleaseView::Split, columnChoicesText(chosen)), chosen);
    struct Case {
        ReleaseView view;
        const char* text;
        std::vector<int> read;
    };
    // A record with the wrong number of entries is dropped whole: Split needs eight and WholeName
    // five. With the right number, each entry is judged alone, so "0,60,0,x,3" keeps the hidden
    // number column and the 60 px time, while the other three fall back to -1.
    const Case cases[] = {
        {ReleaseView::Split, "", {}},
        {ReleaseView::Split, "-1,-1,50", {}}, // another view's or a damaged record
        {ReleaseView::WholeName, "-1,-1,50,300,-1,0,90,-1", {}},
        {ReleaseView::WholeName, "-1,-1,400,70,-1", {-1, -1, 400, 70, -1}},
        // The names are never hidden, nor shown the link, which holds data only; sizes out of reason
        // and what is not a number give nothing for their column. The time shows when asked for.
        {ReleaseView::WholeName, "0,60,0,x,3", {0, 60, -1, -1, -1}},
        {ReleaseView::Split, "-1,-1,99999,2,-5,-1,-1,-1", {-1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(columnChoicesFrom(c.view, c.text), c.read);
    }
}

Release splitRelease(std::string title, std::string quality, std::string size) {
    Release release;
    release.title = std::move(title);
    release.year = "2024";
    release.quality = std::move(quality);
    release.tracks = "国语.中字";
    release.size = std::move(size);
    // The name is joined from the release's own fields because the parameters have been moved from
    // by now.
    release.name = release.title + "." + release.quality;
    return release;
}

// Shows one ResultArea in a real window, so that visualRect, the fonts and the delegate give the
// answers they give in the program. Each show replaces the page and the layout, so one test can
// look at both lists in turn.
class ShownList : public testing::Test {
  protected:
    // The lists' size in a window of the first size.
    static constexpr QSize kListSize{672, 380};

    void show(ReleaseView layout, std::vector<Release> releases) {
        applySkin(&window_); // the program's own look, as both windows have it
        area_.setGeometry(0, 0, kListSize.width(), kListSize.height());
        // The page is set before the list is shown, and list() picks its list by the model's view,
        // so model and area must always get the same layout. The function returns nothing because
        // ASSERT_TRUE needs a void function.
        model_.setPage(ListPage{layout, std::move(releases)});
        area_.showList(layout);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    ReleaseList& list() { return *area_.list(model_.view()); }
    // Builds the style option by hand from the cell's current rectangle and the list's font, then
    // asks the delegate itself. The answer therefore follows the rule that decides about tooltips,
    // and it holds only once the list has been laid out.
    bool cutsText(int row, int column) {
        const QModelIndex index = list().model()->index(row, column);
        QStyleOptionViewItem option;
        option.initFrom(list().viewport());
        option.rect = list().visualRect(index);
        option.font = list().font();
        option.fontMetrics = QFontMetrics(option.font);
        // The cast is unchecked, so both lists must keep a CellTipDelegate as their item delegate.
        return static_cast<CellTipDelegate*>(list().itemDelegate())->cutsText(option, index, &list());
    }

    // The order of these members matters. The area refers to the model and is a child of the
    // window, so it must be destroyed before both. Were the window destroyed first, it would try
    // to delete the area, which is a member and not on the heap.
    QWidget window_;
    ReleaseModel model_;
    ResultArea area_{model_, &window_};
};

TEST_F(ShownList, TheWidestDatesSizesAndQualitiesShowInFullInTheProgramsFont) {
    Release aired = splitRelease("综艺", "HD1080P", "1.2GB");
    aired.year = "20241231";
    show(ReleaseView::Split,
         {splitRelease("长标题", "BD2160P", "188.25GB"), splitRelease("片", "HD2160P", "11.26GB"),
          splitRelease("片", "BD1080P", "159.42GB"), aired});
    // The cells are measured with translation on and off, as a text that fits in one state need
    // not fit in the other.
    for (const bool translated : {true, false}) {
        model_.setTranslated(translated);
        for (int row = 0; row < model_.rowCount(); ++row) {
            SCOPED_TRACE(model_.cell(row, static_cast<int>(SplitColumn::Quality)).toStdString());
            EXPECT_FALSE(cutsText(row, static_cast<int>(SplitColumn::Year)));
            EXPECT_FALSE(cutsText(row, static_cast<int>(SplitColumn::Quality)));
            EXPECT_FALSE(cutsText(row, static_cast<int>(SplitColumn::Size)));
        }
    }
    int shown = 0;
    // Hidden columns are left out of the sum, and the header's length does not count them either,
    // so the two must agree.
    for (int column = 0; column < model_.columnCount(); ++column)
        if (!list().isColumnHidden(column)) shown += list().columnWidth(column);
    EXPECT_EQ(shown, list().viewport()->width()) << "the columns fill the list";
    EXPECT_EQ(list().header()->length(), shown);
    EXPECT_EQ(list().horizontalScrollBar()->maximum(), 0) << "the columns fit: no sideways scrolling";

    Release wholeName = splitRelease("", "", "188.25GB");
    wholeName.name = "Some.Film.2024.BD2160P.国语.中字";
    // The second show switches the same window to the WholeName layout, and cutsText then asks
    // that list, as list() follows the model.
    show(ReleaseView::WholeName, {wholeName});
    EXPECT_FALSE(cutsText(0, static_cast<int>(WholeNameColumn::Size)));
}

TEST_F(ShownList, ACutTitleShowsWholeAsATooltipAndAWholeOneShowsNone) {
    const std::string longTitle =
        "一部名字很长很长的电影它的名字长得超出了影视名称这一栏能显示的宽度还要再长一些";
    show(ReleaseView::Split,
         {splitRelease(longTitle, "BD1080P", "2.1GB"), splitRelease("短名", "BD1080P", "2.1GB")});
    const int title = static_cast<int>(SplitColumn::Title);
    // Both conditions are needed for the hovers to mean anything: one title must really be cut and
    // the other must fit.
    ASSERT_TRUE(cutsText(0, title));
    ASSERT_FALSE(cutsText(1, title));

    const auto hover = [this](int row, int column) {
        // The event carries the cell's centre twice, in viewport coordinates to find the cell and
        // in screen coordinates to place the tip. It goes to the viewport, where an item view
        // handles its tooltips, and sendEvent returns only after it has been handled.
        const QPoint at = list().visualRect(list().model()->index(row, column)).center();
        QHelpEvent event(QEvent::ToolTip, at, list().viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list().viewport(), &event);
    };
    hover(0, title);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(longTitle));
    hover(1, title);
    // Qt takes a tip down after a short delay and not at once, so the test waits for it to vanish.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

} // namespace
} // namespace pianta
