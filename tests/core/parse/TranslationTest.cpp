// Translation replaces whole tokens of a name (separated by dots, dashes and blanks), and the tags the
// tables know as a unit ("CHS-ENG", "国语.英语") only as wholes; letters inside a word never change.
// Names are the demo site's unless marked otherwise.

#include "core/parse/ReleaseCells.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

struct Translation {
    const char* text;
    const char* expected;
};

TEST(TranslationTest, AWholeNameKeepsItsTitleWordsAndTranslatesItsTags) {
    const Translation cases[] = {
        {"The Secret Life of Pets.2016.BD1080P.English.CHS",
         "The Secret Life of Pets.2016.蓝光1080P.英语.中简字幕"},
        {"孤注一掷.No.More.Bets.2023.DVDSCR.Mandarin.CHS", "孤注一掷.No.More.Bets.2023.DVDSCR.国语.中简字幕"},
        {"让子弹飞.Let.the.Bullets.Fly.2010.HD1080P.Mandarin.CHS",
         "让子弹飞.Let.the.Bullets.Fly.2010.高清1080P.国语.中简字幕"},
        {"Three.Idiots.2009.BD720P.Hindi.CHS", "Three.Idiots.2009.蓝光720P.印度语.中简字幕"},
        {"Tchaikovskys.Wife.2022.TC.Russian.CHS-ENG", "Tchaikovskys.Wife.2022.抢先.俄语.中英字幕"},
        {"Barbie.2023.HDTC.English.Mandarin.CHS", "Barbie.2023.高清抢先.中英双语.中简字幕"},
        {"Deadpool...Wolverine.2024.HDTC.Mandarin.English.CHS-ENG",
         "Deadpool...Wolverine.2024.高清抢先.中英双语.中英字幕"},
        {"Spider-Man.Across.the.Spider-Verse.2023.TS.English.CHS",
         "Spider-Man.Across.the.Spider-Verse.2023.尝鲜.英语.中简字幕"},
        {"Avatar.The.Way.of.Water.2022.TS.English.CHS.mp4",
         "Avatar.The.Way.of.Water.2022.尝鲜.英语.中简字幕"},
        {"Another.Round.2020.BD720P.Danish.English.CHS-ENG",
         "Another.Round.2020.蓝光720P.Danish.英语.中英字幕"},
        {"The.Hangover.Unrated.2009.HD720P.English.CHS", "The.Hangover.未分级.2009.高清720P.英语.中简字幕"},
        // A title word that is itself a tag is translated, as it always was.
        {"倩女幽魂.A.Chinese.Ghost.Story.1987.BD1080P.Cantonese.CHS",
         "倩女幽魂.A.国语.Ghost.Story.1987.蓝光1080P.粤语.中简字幕"},
        {"大时代 全40集 国粤双语", "大时代 全40集 国粤双语"},
        // Not the demo site's: a lower-case quality tag, one that holds a code and other letters, a
        // tag of two tokens the tables translate as one.
        {"Ong.Bak.2003.hdts.Thai.CHS", "Ong.Bak.2003.高清尝鲜.泰语.中简字幕"},
        {"Heat.1995.HDRip.English.CHS", "Heat.1995.HDRip.英语.中简字幕"},
        {"Norwegian.Wood.2010.HD.Norwegian.Guizhou.Dialect.DVD", "挪威语.Wood.2010.高清.挪威语.贵州方言.DVD"},
        // A quality tag joined by dashes is translated as a whole, as its cell in the split view is.
        {"The.Bear.2022.WEB-DL1080P.English.CHS", "The.Bear.2022.WEB-DL1080P.英语.中简字幕"},
        {"Dune.2021.WEB-HD1080P.English", "Dune.2021.WEB-HD1080P.英语"},
        {"Barbie.2023.HD-TC.English", "Barbie.2023.高清-抢先.英语"},
    };
    for (const Translation& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(nameCell(c.text, true), c.expected);
        EXPECT_EQ(nameCell(c.text, false), c.text);
    }
}

TEST(TranslationTest, TheQualityCellTranslatesAWholeQualityTag) {
    const Translation cases[] = {
        {"BD1080P", "蓝光1080P"},
        {"HD720P", "高清720P"},
        {"BD2160P", "蓝光2160P"},
        {"HDTC", "高清抢先"},
        {"hdts", "高清尝鲜"},
        {"TS", "尝鲜"},
        {"TC", "抢先"},
        {"DVD", "DVD"},
        {"HDRip", "HDRip"},
        {"BD.1080P", "蓝光.1080P"},
        // Dashes join the parts of one tag, which is translated only as a whole.
        {"WEB-DL1080P", "WEB-DL1080P"},
        {"WEB-DL", "WEB-DL"},
        {"WEB-HD1080P", "WEB-HD1080P"},
        {"HD-TC", "高清-抢先"},
        {"BD-1080P", "蓝光-1080P"},
        {"HD-Rip", "HD-Rip"},
    };
    for (const Translation& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qualityCell(c.text, true), c.expected);
        EXPECT_EQ(qualityCell(c.text, false), c.text);
    }
}

TEST(TranslationTest, TheTrackCellTranslatesWholeTagsInTableOrder) {
    const Translation cases[] = {
        // "chs-eng" goes before "chs"; "国语.英语" exists only once both words are translated.
        {"English.CHS-ENG", "英语.中英字幕"},
        {"Mandarin.English.CHS", "中英双语.中简字幕"},
        {"English.Mandarin.CHS", "中英双语.中简字幕"},
        {"ENGLISH.Cantonese.Mandarin", "英语.国粤双语"},
        {"Cantonese.Mandarin.CHT", "国粤双语.中繁字幕"},
        {"German.English.CHS-GER", "德语.英语.中德字幕"},
        {"Thai.Mandarin.CHS", "泰语.国语.中简字幕"},
        {"Danish.CHS", "Danish.中简字幕"},
        {"Japanese.DVD", "日语DVD"},
        // Not the demo site's: tags holding a table's word inside.
        {"Englishman.CHSX.Thailand", "Englishman.CHSX.Thailand"},
        {"CHS-ENGLISH", "中简字幕-英语"},
    };
    for (const Translation& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tracksCell(c.text, true), c.expected);
    }
}

TEST(TranslationTest, UntranslatedTracksAreTidiedByWholeTokens) {
    const Translation cases[] = {
        {"Japanese.DVD", "JapaneseDVD"},
        {"x.HD.bd.TS.tc.DVD", "xHDBDTSTCDVD"},
        {"English.CHS-ENG", "English.CHS-ENG"},
        {"English.TSubs.hdr.DVDRip", "English.TSubs.hdr.DVDRip"},
    };
    for (const Translation& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tracksCell(c.text, false), c.expected);
    }
}

} // namespace
} // namespace pianta
