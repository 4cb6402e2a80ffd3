// The split (default) view: each release is one row in page order, whether its name splits into
// title, year, quality and tracks or not; a row never reaches into the next release, and no markup
// reaches a cell.

#include "SiteRows.h"
#include "core/parse/ListParsers.h"
#include "core/parse/ReleaseCells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pianta {
namespace {

using test::rowLink;
using test::sitePage;
using test::siteRow;

struct NameCase {
    const char* nameHtml; // as the page carries it
    // Expected cells; year, quality and tracks "" where the name does not split.
    const char* title;
    const char* year;
    const char* quality;
    const char* tracks;
};

const NameCase kNames[] = {
    // Names in the site's layout split as they always did.
    {"Inception.2010.BD1080P.English.CHS-ENG.Qz7Lb", "Inception", "2010", "BD1080P", "English.CHS-ENG"},
    {"Mad.Max.Fury.Road.2015.BD1080P.X264.AAC.English.CHS-ENG.Qz7Lb", "Mad.Max.Fury.Road", "2015", "BD1080P",
     "English.CHS-ENG"},
    {"Interstellar.2014.HD1080P.English.CHS.qz7lb", "Interstellar", "2014", "HD1080P", "English.CHS"},
    {"流浪地球.官方中字.2019.BD2160P.Mandarin.CHS.Qz7Lb.mp4", "流浪地球.官方中字", "2019", "BD2160P",
     "Mandarin.CHS"},
    {"The Secret Life of Pets.2016.HDTC.Japanese.DVDSCR.Qz7Lb", "TheSecretLifeofPets", "2016", "HDTC",
     "Japanese.DVD"},
    {"Ong.Bak.2003.hdts.Thai.CHS.Qz7Lb", "Ong.Bak", "2003", "hdts", "Thai.CHS"},
    // The quality is a whole token, dashes included; the tags start at the next dot.
    {"Barbie.2023.HD-TC.English.CHS.Qz7Lb", "Barbie", "2023", "HD-TC", "English.CHS"},
    {"The.Bear.2022.WEB-DL1080P.English.CHS.Qz7Lb", "The.Bear", "2022", "WEB-DL1080P", "English.CHS"},
    {"Dune.Part.Two.2024.BD.1080P.English.CHS.Qz7Lb", "Dune.Part.Two", "2024", "BD.1080P", "English.CHS"},
    {"Fast.&amp;.Furious.2009.BD720P.Cantonese.Mandarin.CHT.QZ7LB", "Fast...Furious", "2009", "BD720P",
     "Cantonese.Mandarin.CHT"},
    {"Happy.Camp.20260501.HD1080P.Mandarin.Qz7Lb", "Happy.Camp", "20260501", "HD1080P", "Mandarin"},
    // Names that do not split: the whole name, cleaned as a title is, and nothing else.
    {"非自然死亡全10集日语中字", "非自然死亡全10集日语中字", "", "", ""},
    {"老友记 第一季 全24集 中文字幕", "老友记第一季全24集中文字幕", "", "", ""},
    {"Some.Film.2019.BD1080P.English.CHS", "Some.Film.2019.BD1080P.English.CHS", "", "", ""},
    {"Film.Qz7Lb", "Film.Qz7Lb", "", "", ""},
    {"黑镜 2011 全集", "黑镜2011全集", "", "", ""},
    {"Tom &amp; Jerry 全集", "Tom.Jerry全集", "", "", ""},
    {"UNRATED.流浪地球 特效中英字幕.国语", "流浪地球.国语", "", "", ""},
    {R"(非自然<span class="keyword">死亡</span>全10集)", "非自然死亡全10集", "", "", ""},
    {"<b>粗体</b>名字", "粗体名字", "", "", ""},
};

TEST(SplitRowsTest, NamesThatSplitAndNamesThatDoNotEachMakeOneRowInPageOrder) {
    std::string rows;
    int n = 0;
    for (const NameCase& c : kNames) {
        ++n;
        rows += siteRow(c.nameHtml, n, std::to_string(n) + ".00GB", n % 3 == 0);
    }
    const ListPage list = parseListPage(sitePage(rows), ReleaseView::Split);
    ASSERT_EQ(list.releases.size(), std::size(kNames));
    EXPECT_FALSE(list.incomplete);
    n = 0;
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.nameHtml);
        const Release& row = list.releases[static_cast<std::size_t>(n++)];
        EXPECT_EQ(row.published, "2026-05-01 12:30");
        EXPECT_EQ(row.link, rowLink(n));
        EXPECT_EQ(row.size, std::to_string(n) + ".00GB");
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.year, c.year);
        EXPECT_EQ(row.quality, c.quality);
        EXPECT_EQ(row.tracks, c.tracks);
        EXPECT_TRUE(row.name.empty());
    }
}

TEST(SplitRowsTest, EachNameAloneGivesTheSameRowAsInAPage) {
    // A row's cells do not depend on its neighbours.
    int n = 0;
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.nameHtml);
        const ListPage list = parseListPage(sitePage(siteRow(c.nameHtml, ++n)), ReleaseView::Split);
        ASSERT_EQ(list.releases.size(), 1u);
        EXPECT_EQ(list.releases[0].title, c.title);
        EXPECT_EQ(list.releases[0].year, c.year);
    }
}

TEST(SplitRowsTest, UnsplitRowsShowEmptySplitCellsTranslatedOrNot) {
    const ListPage list = parseListPage(sitePage(siteRow("非自然死亡全10集日语中字", 1)), ReleaseView::Split);
    for (const bool translate : {true, false}) {
        const std::vector<std::vector<std::string>> expected = {
            {"1", "2026-05-01 12:30", "", "非自然死亡全10集日语中字", "", "", "2.63GB", rowLink(1)}};
        EXPECT_EQ(pageCells(list, translate), expected);
    }
}

TEST(SplitRowsTest, RowsOfUnusualShapeStayApart) {
    const std::string good = siteRow("Inception.2010.BD1080P.English.CHS-ENG.Qz7Lb", 2);
    std::string unclosed = siteRow("Interstellar.2014.HD1080P.English.CHS.Qz7Lb", 1);
    unclosed.erase(unclosed.find("</tr>"), 5);
    std::string upperCase = siteRow("Interstellar.2014.HD1080P.English.CHS.Qz7Lb", 1);
    for (const char* tag : {"<tr", "</tr>", "<td nowrap=\"nowrap\">"})
        for (std::size_t at = upperCase.find(tag); at != std::string::npos; at = upperCase.find(tag, at + 1))
            for (std::size_t k = 0; k < std::string_view(tag).size(); ++k)
                upperCase[at + k] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(upperCase[at + k])));
    // The name link holds the brand token, but the name after it never splits: the split pattern
    // could only complete by running on over the cells after the name.
    const std::string brandAfterName =
        "<tr class=\"alt1\">\r\n<td nowrap=\"nowrap\">2026-05-01 12:30</td>\r\n<td><a "
        "href=\"index.php?sort_id=3\">x</a></td>\r\n"
        "<td><a href=\"" +
        rowLink(1) +
        "\" target=\"_blank\">\r\n        名字</a></td>\r\n<td>2019.BD1080P.English.Qz7Lb</a></td>\r\n"
        "<td>2.63GB</td>\r\n</tr>\r\n";
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> titles; // of the rows read, in page order
    };
    const Case cases[] = {
        {"a row without its closing tag", unclosed + good, {"Interstellar", "Inception"}},
        {"tags in upper case", upperCase + good, {"Interstellar", "Inception"}},
        {"the brand token after the name", brandAfterName + good, {"名字", "Inception"}},
        {"a header row between rows",
         good + "<tr><th>资源名称</th></tr>\r\n" + good,
         {"Inception", "Inception"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListPage list = parseListPage(sitePage(c.rows), ReleaseView::Split);
        std::vector<std::string> titles;
        for (const Release& row : list.releases) {
            titles.push_back(row.title);
            for (const std::string* cell : {&row.title, &row.year, &row.quality, &row.tracks, &row.size})
                EXPECT_EQ(cell->find('<'), std::string::npos) << *cell;
        }
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(SplitRowsTest, TheWholeNameViewReadsTheSameRowsApart) {
    std::string unclosed = siteRow("Interstellar.2014.HD1080P.English.CHS.Qz7Lb", 1);
    unclosed.erase(unclosed.find("</tr>"), 5);
    const ListPage list =
        parseListPage(sitePage(unclosed + siteRow("非自然死亡全10集日语中字", 2)), ReleaseView::WholeName);
    ASSERT_EQ(list.releases.size(), 2u);
    EXPECT_EQ(list.releases[0].name,
              "Interstellar.2014.HD1080P.English.CHS"); // the view cleans the brand away
    EXPECT_EQ(list.releases[0].link, rowLink(1));
    EXPECT_EQ(list.releases[1].name, "非自然死亡全10集日语中字");
    EXPECT_EQ(list.releases[1].link, rowLink(2));
}

} // namespace
} // namespace pianta
