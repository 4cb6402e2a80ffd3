#include "core/parse/ListParsers.h"
#include "core/text/Charset.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pianta {
namespace {

using Cells = std::vector<std::string>;
using test::ReadFixture;

std::vector<Cells> DefaultCells(const ParsedList& list) {
    std::vector<Cells> out;
    for (const auto& row : list.rows) out.push_back(defaultListCells(row));
    return out;
}

std::vector<Cells> NormalCells(const ParsedList& list) {
    std::vector<Cells> out;
    for (const auto& row : list.rows) out.push_back(normalListCells(row));
    return out;
}

TEST(DefaultListTest, SplitsAndTranslatesEveryRowOfACategoryPage) {
    const std::string page = ReadFixture("category-page2.html");
    const ParsedList list = parseDefaultList(page, /*translate=*/true);
    EXPECT_EQ(list.rowCountText, "6");
    const std::vector<Cells> expected = {
        {"1", "2026-05-01 12:30", "2015", "Mad.Max.Fury.Road", "蓝光1080P", "英语.中英字幕", "2.63GB", "show.php?hash=4f2a9c01"},
        // The 荐 marker and UNRATED. are cleaned away; Mandarin.English becomes one tag.
        {"2", "2026-05-01 11:05", "2009", "The.Hangover", "高清720P", "中英双语.中简字幕", "1.20GB", "show.php?hash=4f2a9c02"},
        {"3", "2026-04-30 22:10", "2009", "Fast...Furious", "蓝光720P", "国粤双语.中繁字幕", "3.05GB", "show.php?hash=4f2a9c03"},
        // Spaces leave the title; the lazy quality group stops after two letters when a letter follows.
        {"4", "2026-04-30 20:00", "2016", "TheSecretLifeofPets", "高清", "C.日语DVD", "980MB", "show.php?hash=4f2a9c04"},
        {"5", "2026-04-30 18:45", "2019", "流浪地球.官方中字", "蓝光2160P", "国语.中简字幕", "15.2GB", "show.php?hash=4f2a9c05"},
        {"6", "2026-04-29 09:30", "1982", "Blade.Runner", "蓝光1080P", "法语.中英字幕", "8.80GB", "show.php?hash=4f2a9c06"},
    };
    EXPECT_EQ(DefaultCells(list), expected);
}

TEST(DefaultListTest, WithoutTranslationOnlyTheTrackColumnIsTidied) {
    const ParsedList translated = parseDefaultList(ReadFixture("category-page2.html"), true);
    const ParsedList plain = parseDefaultList(ReadFixture("category-page2.html"), false);
    ASSERT_EQ(plain.rows.size(), 6u);
    EXPECT_EQ(plain.rows[0].quality, "BD1080P");
    EXPECT_EQ(plain.rows[0].tracks, "English.CHS-ENG");
    EXPECT_EQ(plain.rows[3].tracks, "C.JapaneseDVD");
    for (std::size_t i = 0; i < plain.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plain.rows[i].title, translated.rows[i].title);
        EXPECT_EQ(plain.rows[i].year, translated.rows[i].year);
        EXPECT_EQ(plain.rows[i].link, translated.rows[i].link);
    }
}

TEST(DefaultListTest, KeywordSpansOfASearchPageAreRemoved) {
    const ParsedList list = parseDefaultList(ReadFixture("search-page1.html"), true);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].title, "Mad.Max.Fury.Road");
    EXPECT_EQ(list.rows[1].title, "Mad.Max.Beyond.Thunderdome");
}

TEST(DefaultListTest, ARowWithoutTheBrandTokenMergesWithTheNext) {
    // The default view needs year and brand token; a row without them runs into the next row.
    const ParsedList list = parseDefaultList(ReadFixture("single-page.html"), true);
    ASSERT_EQ(list.rowCountText, "2");
    EXPECT_EQ(list.rows[1].link, "show.php?hash=a0000002");
    EXPECT_EQ(list.rows[1].year, "2014");
}

TEST(NormalListTest, KeepsWholeNamesAndListsRowsOutsideTheLayout) {
    const ParsedList list = parseNormalList(ReadFixture("single-page.html"), false);
    const std::vector<Cells> expected = {
        {"1", "2026-05-02 08:00", "Inception.2010.BD1080P.English.CHS-ENG", "2.10GB", "show.php?hash=a0000001"},
        {"2", "2026-05-02 07:00", "老友记 第一季 全24集 中文字幕", "6.60GB", "show.php?hash=a0000002"},
        {"3", "2026-05-02 06:00", "Interstellar.2014.HD1080P.English.CHS", "3.30GB", "show.php?hash=a0000003"},
    };
    EXPECT_EQ(NormalCells(list), expected);
    EXPECT_EQ(list.rowCountText, "3");
}

TEST(NormalListTest, TranslationRunsOverTheWholeName) {
    const ParsedList list = parseNormalList(ReadFixture("category-page2.html"), true);
    ASSERT_EQ(list.rows.size(), 6u);
    EXPECT_EQ(list.rows[1].info, "The.Hangover.未分级.2009.高清720P.中英双语.中简字幕");
    // Title words are translated too, and spaces stay.
    EXPECT_EQ(list.rows[3].info, "The Secret Life of Pe尝鲜.2016.高清抢先.日语.DVDSCR");
    const ParsedList plain = parseNormalList(ReadFixture("category-page2.html"), false);
    EXPECT_EQ(plain.rows[3].info, "The Secret Life of Pets.2016.HDTC.Japanese.DVDSCR");
}

TEST(ListParsersTest, APageServedInGbkParsesOnceDecoded) {
    const std::string bytes = ReadFixture("category-gbk.html");
    const ParsedList list = parseDefaultList(decodePageBody(bytes), true);
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[1].title, "霸王别姬");
    EXPECT_EQ(list.rows[1].tracks, "国粤双语.中简字幕");
    // Undecoded GBK bytes are not valid UTF-8: the matcher repairs them instead of failing.
    EXPECT_EQ(parseDefaultList(bytes, true).rows.size(), 2u);
}

// Pages that must neither crash nor hang: the rows that match, or none.
TEST(ListParsersTest, BadPagesGiveTheRowsThatMatchOrNone) {
    const std::string good = ReadFixture("category-page2.html");
    std::string garbage;
    for (int i = 0; i < 200000; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    std::string huge;
    while (huge.size() < 50u * 1024 * 1024) huge += "<tr><td>filler without a row</td></tr>\r\n";
    struct Case {
        const char* name;
        std::string page;
        std::size_t defaultRows;
        std::size_t normalRows;
    };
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
        EXPECT_EQ(parseDefaultList(c.page, true).rows.size(), c.defaultRows);
        EXPECT_EQ(parseNormalList(c.page, true).rows.size(), c.normalRows);
    }
}

TEST(ListParsersTest, APageThatHitsTheMatchLimitKeepsTheRowsBeforeIt) {
    // Good rows, then many rows that almost match but never complete: the lazy gaps would backtrack
    // without end; the matcher stops at its limit.
    std::string page = ReadFixture("category-page2.html");
    const std::string almost =
        "<tr>\r\n<td nowrap=\"nowrap\">2026</td>\r\n<td><a href=\"x\" target=\"_blank\">\r\n"
        "        Name.2019.BD1080P.English</a></td>\r\n<td>1GB</td>\r\n</tr>\r\n";
    for (int i = 0; i < 3000; ++i) page += almost;
    const ParsedList list = parseDefaultList(page, true);
    EXPECT_EQ(list.rows.size(), 6u);
    EXPECT_TRUE(list.hitLimit);
}

} // namespace
} // namespace pianta
