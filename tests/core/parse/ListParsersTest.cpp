/*
 * Checks how parseListPage turns a list page into releases in its two views: Split breaks a
 * release name into year, title, quality and tracks, while WholeName keeps it in one piece. Most
 * tests parse a fixture or a built page and compare the rows that pageCells makes of the result,
 * with or without translation. The rest try varied row layouts, GBK bytes, damaged or huge pages,
 * and the two matching engines against each other.
 */
#include "core/parse/ListParsers.h"
#include "SiteRows.h"
#include "core/parse/ReleaseCells.h"
#include "core/text/Charset.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pianta {
namespace {

using Cells = std::vector<std::string>;
using test::ReadFixture;

ListPage split(std::string_view page) {
    return parseListPage(page, ReleaseView::Split);
}
ListPage whole(std::string_view page) {
    return parseListPage(page, ReleaseView::WholeName);
}

// The cells of a row are number, time, year, title, quality, tracks, size and link. In the first
// row BD1080P becomes 蓝光1080P and English.CHS-ENG becomes 英语.中英字幕.
TEST(SplitViewTest, SplitsAndTranslatesEveryRowOfACategoryPage) {
    const std::string page = ReadFixture("category-page2.html");
    const ListPage list = split(page);
    const std::vector<Cells> expected = {
        {"1", "2026-05-01 12:30", "2015", "Mad.Max.Fury.Road", "蓝光1080P", "英语.中英字幕", "2.63GB",
         "show.php?hash=4f2a9c01"},
        // The 荐 marker and UNRATED. are cleaned away; Mandarin.English becomes one tag.
        {"2", "2026-05-01 11:05", "2009", "The.Hangover", "高清720P", "中英双语.中简字幕", "1.20GB",
         "show.php?hash=4f2a9c02"},
        {"3", "2026-04-30 22:10", "2009", "Fast...Furious", "蓝光720P", "国粤双语.中繁字幕", "3.05GB",
         "show.php?hash=4f2a9c03"},
        // Spaces leave the title; the quality is the whole tag HDTC.
        {"4", "2026-04-30 20:00", "2016", "TheSecretLifeofPets", "高清抢先", "日语DVD", "980MB",
         "show.php?hash=4f2a9c04"},
        {"5", "2026-04-30 18:45", "2019", "流浪地球.官方中字", "蓝光2160P", "国语.中简字幕", "15.2GB",
         "show.php?hash=4f2a9c05"},
        {"6", "2026-04-29 09:30", "1982", "Blade.Runner", "蓝光1080P", "法语.中英字幕", "8.80GB",
         "show.php?hash=4f2a9c06"},
    };
    EXPECT_EQ(pageCells(list, /*translate=*/true), expected);
}

// Translation happens when the cells are made, not while parsing, so one parsed list serves for
// both forms.
TEST(SplitViewTest, WithoutTranslationOnlyTheTrackColumnIsTidied) {
    const ListPage list = split(ReadFixture("category-page2.html"));
    const std::vector<Cells> translated = pageCells(list, true);
    const std::vector<Cells> plain = pageCells(list, false);
    // The lines below index rows directly, so a wrong count has to end the test here.
    ASSERT_EQ(plain.size(), 6u);
    EXPECT_EQ(plain[0][4], "BD1080P");
    EXPECT_EQ(plain[0][5], "English.CHS-ENG");
    EXPECT_EQ(plain[3][4], "HDTC");
    // The whole name of this row ends in Japanese.DVDSCR; the tracks column shortens that to
    // JapaneseDVD even without translation.
    EXPECT_EQ(plain[3][5], "JapaneseDVD");
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(i);
        // Columns 4 and 5, quality and tracks, are left out because they are the two that
        // translation changes.
        for (const std::size_t column : {0, 1, 2, 3, 6, 7})
            EXPECT_EQ(plain[i][column], translated[i][column]);
    }
}

// A search page marks the keyword inside the names. The titles are compared in full, so a tag left
// behind would fail the test.
TEST(SplitViewTest, KeywordSpansOfASearchPageAreRemoved) {
    const ListPage list = split(ReadFixture("search-page1.html"));
    ASSERT_EQ(list.releases.size(), 2u);
    EXPECT_EQ(list.releases[0].title, "Mad.Max.Fury.Road");
    EXPECT_EQ(list.releases[1].title, "Mad.Max.Beyond.Thunderdome");
}

TEST(SplitViewTest, ARowWhoseNameDoesNotSplitIsARowOfItsOwn) {
    // The second name has no year and no brand token: it keeps its place with its whole cleaned name
    // as the title and the split columns empty, and the row after it is read as it stands.
    const ListPage list = split(ReadFixture("single-page.html"));
    const std::vector<Cells> expected = {
        {"1", "2026-05-02 08:00", "2010", "Inception", "BD1080P", "English.CHS-ENG", "2.10GB",
         "show.php?hash=a0000001"},
        {"2", "2026-05-02 07:00", "", "老友记第一季全24集中文字幕", "", "", "6.60GB",
         "show.php?hash=a0000002"},
        {"3", "2026-05-02 06:00", "2014", "Interstellar", "HD1080P", "English.CHS", "3.30GB",
         "show.php?hash=a0000003"},
    };
    EXPECT_EQ(pageCells(list, false), expected);
    // A name that does not split is no reason to report the page as incompletely read.
    EXPECT_FALSE(list.incomplete);
}

// Rows here have five cells: number, time, name, size and link. The second name keeps its spaces,
// while the Split view shows the same name without them.
TEST(WholeNameViewTest, KeepsWholeNamesAndListsRowsOutsideTheLayout) {
    const ListPage list = whole(ReadFixture("single-page.html"));
    const std::vector<Cells> expected = {
        {"1", "2026-05-02 08:00", "Inception.2010.BD1080P.English.CHS-ENG", "2.10GB",
         "show.php?hash=a0000001"},
        {"2", "2026-05-02 07:00", "老友记 第一季 全24集 中文字幕", "6.60GB", "show.php?hash=a0000002"},
        {"3", "2026-05-02 06:00", "Interstellar.2014.HD1080P.English.CHS", "3.30GB",
         "show.php?hash=a0000003"},
    };
    EXPECT_EQ(pageCells(list, false), expected);
}

TEST(WholeNameViewTest, TranslationRunsOverTheWholeName) {
    const ListPage list = whole(ReadFixture("category-page2.html"));
    ASSERT_EQ(list.releases.size(), 6u);
    // The whole name keeps the UNRATED tag, translated as 未分级, though the Split view removes it
    // from the title.
    EXPECT_EQ(nameCell(list.releases[1].name, true), "The.Hangover.未分级.2009.高清720P.中英双语.中简字幕");
    // Title words stay as they are, and so do the spaces.
    EXPECT_EQ(nameCell(list.releases[3].name, true), "The Secret Life of Pets.2016.高清抢先.日语.DVDSCR");
    EXPECT_EQ(nameCell(list.releases[3].name, false), "The Secret Life of Pets.2016.HDTC.Japanese.DVDSCR");
}

TEST(BothViewsTest, EveryReleaseShowsOnceInPageOrderWhateverTheLayoutOfItsName) {
    // The same release in each layout: where the name line breaks and how far it is indented, a page
    // with LF line ends, a row without the category cell.
    const std::string name = "Inception.2010.BD1080P.English.CHS-ENG.Qz7Lb";
    // This has to match the text test::siteRow writes, because each layout is made by replacing
    // it. If it were not found, replace would get npos as its position and throw
    // std::out_of_range, so a changed siteRow can't go unnoticed.
    const std::string siteLayout = "target=\"_blank\">\r\n        ";
    const struct {
        const char* layout;
        std::string nameLine; // what stands between the link's opening tag and the name
    } layouts[] = {
        {"as the site writes it", "target=\"_blank\">\r\n        "},
        {"four spaces", "target=\"_blank\">\r\n    "},
        {"a tab", "target=\"_blank\">\r\n\t"},
        {"LF alone", "target=\"_blank\">\n        "},
        {"on the link's line", "target=\"_blank\">"},
        {"blanks around it", "target=\"_blank\"> \r\n \r\n   "},
    };
    std::string rows;
    int n = 0;
    // The counter runs on through all the rows: 1 to 6 for the layouts, 7 for the LF row and 8 for
    // the one without a category. Each row's link is made from its number.
    for (const auto& layout : layouts) {
        std::string row = test::siteRow(name, ++n);
        row.replace(row.find(siteLayout), siteLayout.size(), layout.nameLine);
        rows += row;
    }
    std::string lfOnly = test::siteRow(name, ++n);
    // Only the "\r" is erased. Its "\n" moves to the same position, and the search goes on from
    // there.
    for (std::size_t at = lfOnly.find("\r\n"); at != std::string::npos; at = lfOnly.find("\r\n", at))
        lfOnly.erase(at, 1);
    std::string noCategory = test::siteRow(name, ++n);
    const std::string categoryCell = "<td><a href=\"index.php?sort_id=3\">欧美电影</a></td>\r\n";
    // As with the layouts, a category cell that differs from siteRow's would make erase throw
    // instead of leaving the row as it was.
    noCategory.erase(noCategory.find(categoryCell), categoryCell.size());
    const std::string page = test::sitePage(rows + lfOnly + noCategory);

    const ListPage splitRows = split(page);
    const ListPage wholeRows = whole(page);
    ASSERT_EQ(splitRows.releases.size(), 8u);
    ASSERT_EQ(wholeRows.releases.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // Indexes 0 to 5 name a layout from the table; 6 and 7 are the two rows built after it.
        SCOPED_TRACE(i < std::size(layouts) ? layouts[i].layout
                     : i == 6               ? "LF line ends"
                                            : "no category cell");
        // The link at index i has to be that of row i + 1, so a lost, repeated or reordered row
        // fails here even though all eight names are the same.
        EXPECT_EQ(splitRows.releases[i].link, test::rowLink(static_cast<int>(i) + 1));
        EXPECT_EQ(wholeRows.releases[i].link, test::rowLink(static_cast<int>(i) + 1));
        EXPECT_EQ(splitRows.releases[i].title, "Inception");
        EXPECT_EQ(splitRows.releases[i].quality, "BD1080P");
        // The last part of the name, .Qz7Lb, is gone from the whole name too.
        EXPECT_EQ(wholeRows.releases[i].name, "Inception.2010.BD1080P.English.CHS-ENG");
        EXPECT_EQ(wholeRows.releases[i].size, "2.63GB");
    }
}

TEST(ListParsersTest, APageServedInGbkParsesOnceDecoded) {
    const std::string bytes = ReadFixture("category-gbk.html");
    // The fixture is GBK, so it is decoded to UTF-8 first; the title and track texts below can
    // match only after that.
    const ListPage list = split(decodePageBody(bytes));
    ASSERT_EQ(list.releases.size(), 2u);
    EXPECT_EQ(list.releases[1].title, "霸王别姬");
    EXPECT_EQ(tracksCell(list.releases[1].tracks, true), "国粤双语.中简字幕");
    // Undecoded GBK bytes are not valid UTF-8: the matcher repairs them instead of failing.
    EXPECT_EQ(split(bytes).releases.size(), 2u);
}

// Pages that must neither crash nor hang: the rows that match, or none.
TEST(ListParsersTest, BadPagesGiveTheRowsThatMatchOrNone) {
    const std::string good = ReadFixture("category-page2.html");
    std::string garbage;
    // The bytes are the same on each run. As 7919 is odd, 256 steps in a row give every byte value
    // once, and the largest product, 199999 * 7919 = 1583792081, still fits a 32-bit int.
    for (int i = 0; i < 200000; ++i)
        garbage.push_back(static_cast<char>((i * 7919) % 256));
    std::string huge;
    while (huge.size() < 50u * 1024 * 1024)
        huge += "<tr><td>filler without a row</td></tr>\r\n";
    struct Case {
        const char* name;
        std::string page;
        std::size_t splitRows;
        std::size_t wholeNameRows;
    };
    // Damage around good rows must not cost any of them: both views still find all six. Half of
    // the page holds three whole rows, and the tag cut off behind them adds no fourth.
    const Case cases[] = {
        {"empty page", "", 0, 0},
        {"binary garbage", garbage, 0, 0},
        {"invalid UTF-8 around good rows", "\xff\xfe\xc0\xaf" + good + "\xed\xa0\x80", 6, 6},
        {"NUL bytes", std::string(1000, '\0') + good, 6, 6},
        {"unterminated tag", good.substr(0, good.size() / 2) + "<tr class=\"x", 3, 3},
        {"unterminated attribute", "<td nowrap=\"nowrap>" + std::string(5000, 'x'), 0, 0},
        {"50 MB page without rows", huge, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(split(c.page).releases.size(), c.splitRows);
        EXPECT_EQ(whole(c.page).releases.size(), c.wholeNameRows);
    }
}

TEST(ListParsersTest, BothEnginesReadEveryFixtureAlike) {
    // The interpreter is what runs where the JIT is unavailable; it must read what the JIT reads.
    for (const char* fixture :
         {"category-page2.html", "search-page1.html", "single-page.html", "category-gbk.html"}) {
        // Decoding comes first for all fixtures, so that the GBK one reaches both engines as the
        // same valid text as the others.
        const std::string page = decodePageBody(ReadFixture(fixture));
        for (const ReleaseView view : {ReleaseView::Split, ReleaseView::WholeName}) {
            SCOPED_TRACE(std::string(fixture) + (view == ReleaseView::Split ? " split" : " whole name"));
            const ListPage jit = parseListPage(page, view, MatchEngine::Jit);
            const ListPage interpreted = parseListPage(page, view, MatchEngine::Interpreter);
            // Two empty lists would compare equal and prove nothing, so the JIT has to find rows
            // before the comparison counts.
            ASSERT_FALSE(jit.releases.empty());
            EXPECT_EQ(pageCells(interpreted, true), pageCells(jit, true));
            EXPECT_FALSE(interpreted.incomplete);
        }
    }
}

} // namespace
} // namespace pianta
