#include "core/parse/CleaningTables.h"
#include "core/parse/ReplaceSteps.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(ReplaceStepsTest, ReplacesEveryOccurrenceIgnoringAsciiCase) {
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"Unrated.UNRATED.unrated.", "UNRATED.", "", ""},
        {"aaaa", "aa", "b", "bb"},                 // left to right, no overlaps
        {"xAbAbx", "ab", "-", "x--x"},
        {"中文ABC中文", "abc", "字", "中文字中文"},  // other bytes compared exactly
        {"ÀB", "àb", "x", "ÀB"},                  // only ASCII letters fold
        {"abc", "", "x", "abc"},                  // an empty search text changes nothing
        {"a.b", ".", "", "ab"},
        {"tail", "tails", "x", "tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replaceAllIgnoringCase(c.text, c.find, c.replacement), c.expected);
    }
}

TEST(ReplaceStepsTest, StepsRunInTableOrder) {
    // "chs-eng" must go before "chs"; "国语.英语" exists only after both words were translated.
    EXPECT_EQ(applySteps("English.CHS-ENG", trackTranslation()), "英语.中英字幕");
    EXPECT_EQ(applySteps("Mandarin.English", trackTranslation()), "中英双语");
    EXPECT_EQ(applySteps("ENGLISH.Cantonese.Mandarin", trackTranslation()), "英语.国粤双语");
    EXPECT_EQ(applySteps("HDTC", qualityTranslation()), "高清抢先");
    EXPECT_EQ(applySteps("x.HD.bd.TS.tc.DVD", trackTidying()), "xHDBDTSTCDVD");
    EXPECT_EQ(applySteps("流 浪\r\n地球.官方中英字幕.", titleCleaning()), "流浪地球..");
}

TEST(ReplaceStepsTest, NameTranslationIsTheSlicedTrackAndQualitySteps) {
    const auto steps = nameTranslation();
    ASSERT_EQ(steps.size(), 43u);
    EXPECT_EQ(steps.front().find, "english");
    EXPECT_EQ(steps[27].find, "国语.英语");
    EXPECT_EQ(steps[28].find, ".mp4"); // ".DVD" is left out
    EXPECT_EQ(steps[37].find, "英语.国语");
    EXPECT_EQ(steps[38].find, "hd");
    EXPECT_EQ(steps.back().find, "Norwegian");
    // The quality steps run over the whole name, title included.
    EXPECT_EQ(applySteps("The.Pets.2016.HD.Norwegian.DVD", steps), "The.Pe尝鲜.2016.高清.挪威语.DVD");
}

TEST(ReplaceStepsTest, ALongPageIsCleanedAsIfWhole) {
    // Pages are cleaned piece by piece; occurrences sit at every offset against the piece ends.
    std::string page;
    for (int i = 0; page.size() < 300 * 1024; ++i)
        page += std::string(static_cast<std::size_t>(i % 7), 'x') + "Fast.&amp;.Furious.UNRATED.X264.AAC.dvdscr</span>" +
                (i % 3 ? "\r\n" : "");
    for (const auto table : {defaultPageCleaning(), normalPageCleaning()}) {
        std::string whole = page;
        for (const ReplaceStep& step : table) whole = replaceAllIgnoringCase(whole, step.find, step.replacement);
        EXPECT_EQ(applySteps(page, table), whole);
    }
}

} // namespace
} // namespace pianta
