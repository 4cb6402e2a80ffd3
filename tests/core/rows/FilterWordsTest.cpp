// The filter box's words: how typed text splits into words, phrases and exclusions, and which rows
// they keep.

#include "core/rows/FilterWords.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(FilterWordsTest, TypedTextSplitsIntoWordsPhrasesAndExclusions) {
    struct Case {
        const char16_t* typed;
        QStringList required;
        QStringList excluded;
    };
    const Case cases[] = {
        {u"", {}, {}},
        {u"   ", {}, {}},
        {u"Mad  max", {"mad", "max"}, {}},
        {u"\u3000疯狂\u3000麦克斯 ", {QStringLiteral("疯狂"), QStringLiteral("麦克斯")}, {}},
        {u"max -CAM", {"max"}, {"cam"}},
        {u"\"fury road\" 2015", {"fury road", "2015"}, {}},
        {u"-\"Fury Road\"", {}, {"fury road"}},
        {u"\u201C疯狂 麦克斯\u201D", {QStringLiteral("疯狂 麦克斯")}, {}},
        // Still being typed: a bare dash, an empty phrase and an open phrase.
        {u"max -", {"max"}, {}},
        {u"max \"\"", {"max"}, {}},
        {u"\"fury ro", {"fury ro"}, {}},
        // A dash inside a word and a quote inside a word are the word's own.
        {u"chs-eng it\"s", {"chs-eng", "it\"s"}, {}},
        {u"--x", {}, {"-x"}},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const FilterWords words = parseFilterWords(typed);
        EXPECT_EQ(words.required, c.required);
        EXPECT_EQ(words.excluded, c.excluded);
        EXPECT_EQ(words.isEmpty(), c.required.isEmpty() && c.excluded.isEmpty());
    }
}

TEST(FilterWordsTest, ARowMatchesWhenItHoldsEveryWordAndNoExcludedOne) {
    const QString row = filterText({"12", "Mad.Max.Fury.Road.2015", "蓝光1080P", "英语.中英字幕", "2.63GB"});
    struct Case {
        const char* typed;
        bool matches;
    };
    const Case cases[] = {
        {"", true},
        {"mad", true},
        {"MAD fury", true},
        {"mad kong", false},
        {"蓝光", true},
        {"max -蓝光", false},
        {"max -cam", true},
        {"\"fury.road\"", true},
        // A phrase never runs from one cell into the next.
        {"\"2015 蓝光\"", false},
        {"\"GB\"", true},
        {"-12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(filterMatches(parseFilterWords(QString::fromUtf8(c.typed)), row), c.matches);
    }
}

} // namespace
} // namespace pianta
