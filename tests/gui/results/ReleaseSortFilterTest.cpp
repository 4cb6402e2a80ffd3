// The rows the lists show: sorted by what their column holds (resolutions, names by pinyin, empty cells
// last either way), filtered by the words typed; a mark on a row, which changes nothing shown, leaves both
// as they were, and a translation sorts by the new text.

#include "gui/results/ReleaseSortFilter.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

using Titles = std::vector<std::string>;

ListPage pageOf(const std::vector<std::array<const char*, 3>>& releases) {
    ListPage page{ReleaseView::Split, {}};
    for (const auto& [title, quality, tracks] : releases) {
        Release release;
        release.title = title;
        release.quality = quality;
        release.tracks = tracks;
        release.link = std::string("show.php?hash=") + title;
        page.releases.push_back(release);
    }
    return page;
}

const std::vector<std::array<const char*, 3>> kReleases = {
    {"星际穿越", "HD720P", "英语.中字"}, {"阿甘正传", "", ""},          {"北京遇上西雅图", "BD2160P", "国语"},
    {"猫鼠游戏", "HDTC", "粤语"},        {"银河补习班", "HD1080P", ""},
};

Titles shownTitles(const ReleaseSortFilter& rows) {
    Titles titles;
    for (int row = 0; row < rows.rowCount(); ++row)
        titles.push_back(
            rows.index(row, static_cast<int>(SplitColumn::Title)).data().toString().toStdString());
    return titles;
}

// The rows' titles, top to bottom, as the lists show them sorted by column.
Titles sortedTitles(ReleaseSortFilter& rows, SplitColumn column, Qt::SortOrder order) {
    rows.sort(static_cast<int>(column), order);
    return shownTitles(rows);
}

TEST(ReleaseSortFilterTest, QualitiesSortByResolutionNamesByPinyinAndEmptyCellsGoLastEitherWay) {
    ReleaseModel model;
    model.setPage(pageOf(kReleases));
    ReleaseSortFilter rows(model);
    EXPECT_EQ(sortedTitles(rows, SplitColumn::Quality, Qt::DescendingOrder),
              (Titles{"北京遇上西雅图", "银河补习班", "星际穿越", "猫鼠游戏", "阿甘正传"}));
    EXPECT_EQ(sortedTitles(rows, SplitColumn::Quality, Qt::AscendingOrder),
              (Titles{"猫鼠游戏", "星际穿越", "银河补习班", "北京遇上西雅图", "阿甘正传"}));
    EXPECT_EQ(sortedTitles(rows, SplitColumn::Title, Qt::AscendingOrder),
              (Titles{"阿甘正传", "北京遇上西雅图", "猫鼠游戏", "星际穿越", "银河补习班"}));
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const Titles titles = sortedTitles(rows, SplitColumn::Tracks, order);
        EXPECT_EQ(Titles(titles.end() - 2, titles.end()), (Titles{"阿甘正传", "银河补习班"}))
            << "empty: last";
    }
    EXPECT_EQ(
        model.headerData(static_cast<int>(SplitColumn::Quality), Qt::Horizontal, Qt::InitialSortOrderRole),
        static_cast<int>(Qt::DescendingOrder))
        << "the sharpest first";
}

TEST(ReleaseSortFilterTest, AMarkLeavesTheSortAndTheFilterAsTheyWereAndATranslationFiltersAnew) {
    ReleaseModel model;
    model.setPage(pageOf(kReleases));
    ReleaseSortFilter rows(model);
    const Titles sorted = sortedTitles(rows, SplitColumn::Quality, Qt::DescendingOrder);
    model.setMark(2, MarkKind::MagnetCopied, std::chrono::system_clock::time_point(std::chrono::hours(1)));
    model.setMarks({}, {true, true, true, true, true});
    EXPECT_EQ(shownTitles(rows), sorted);
    // Translated, the HD tags read 高清; untranslated they do not.
    rows.setFilterText(QStringLiteral("高清"));
    const Titles hd{"银河补习班", "星际穿越", "猫鼠游戏"};
    EXPECT_EQ(shownTitles(rows), hd);
    model.setMark(0, MarkKind::Previewed, std::chrono::system_clock::time_point(std::chrono::hours(2)));
    EXPECT_EQ(shownTitles(rows), hd);
    model.setTranslated(false);
    EXPECT_TRUE(shownTitles(rows).empty()) << "the filter looked at the translated tags";
    rows.setFilterText(QStringLiteral("hd"));
    EXPECT_EQ(shownTitles(rows), hd);
}

} // namespace
} // namespace pianta
