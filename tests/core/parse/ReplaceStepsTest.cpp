#include "core/parse/ReplaceSteps.h"
#include "core/parse/CleaningTables.h"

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
        {"aaaa", "aa", "b", "bb"}, // left to right, no overlaps
        {"xAbAbx", "ab", "-", "x--x"},
        {"中文ABC中文", "abc", "字", "中文字中文"}, // other bytes compared exactly
        {"ÀB", "àb", "x", "ÀB"},                    // only ASCII letters fold
        {"abc", "", "x", "abc"},                    // an empty search text changes nothing
        {"a.b", ".", "", "ab"},
        {"tail", "tails", "x", "tail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReplaceStep step(c.find, c.replacement);
        EXPECT_EQ(applySteps(c.text, {&step, 1}), c.expected);
    }
}

TEST(ReplaceStepsTest, StepsRunInTableOrder) {
    // Cleaning, unlike translation (TranslationTest), replaces its texts wherever they stand.
    EXPECT_EQ(applySteps("流 浪\r\n地球.官方中英字幕.", titleCleaning()), "流浪地球..");
    EXPECT_EQ(applySteps("Fast.&amp;.Furious.Unrated.2009.dvdscrX", defaultPageCleaning()),
              "Fast...Furious.2009.DVDX");
}

TEST(ReplaceStepsTest, ALongPageIsCleanedAsIfWhole) {
    // Pages are cleaned piece by piece; occurrences sit at every offset against the piece ends.
    std::string page;
    for (int i = 0; page.size() < 300 * 1024; ++i)
        page += std::string(static_cast<std::size_t>(i % 7), 'x') +
                "Fast.&amp;.Furious.UNRATED.X264.AAC.dvdscr</span>" + (i % 3 ? "\r\n" : "");
    for (const auto table : {defaultPageCleaning(), normalPageCleaning()}) {
        std::string whole = page;
        std::string scratch;
        applyStepsInPlace(whole, table, scratch); // in one piece
        EXPECT_EQ(applySteps(page, table), whole);
    }
}

} // namespace
} // namespace pianta
