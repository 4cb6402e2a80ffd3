// An item's rules over a release: the filter box's words over its cells, a lowest resolution by the
// 清晰度 ranking, early copies kept out.

#include "core/watch/WatchRules.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// Runs two tables of cases against the rules that decide whether a release is kept. The first asks
// isEarlyCopy about bare qualities and whole release names. The second builds a RuleMatch from
// each set of rules and asks passes about a release's shown cells together with the quality text
// of its page. Both go in because they can differ: the word 蓝光 is found in the cells, while
// BD1080P is the page's text for the same release.
TEST(WatchListRulesTest, EarlyCopiesAreToldByTheirQualityWords) {
    const struct {
        // Case does not matter and a resolution may follow directly, as in hdtc1080p. A plain
        // search that ignores case would not do, though: it would find TS inside
        // Cats.2019.1080P.WEB-DL, which must stay false.
        const char* quality;
        bool early;
    } cases[] = {
        {"TS", true},
        {"TC", true},
        {"HDTC", true},
        {"HD-TC", true},
        {"hdtc1080p", true},
        {"HDTS", true},
        {"HD-TS720P", true},
        {"HDCAM", true},
        {"CAM", true},
        {"DVDSCR", true},
        {"Screener", true},
        {"TeleSync", true},
        {"BD1080P", false},
        {"HD1080P", false},
        {"WEB-DL1080P", false},
        {"HD720P", false},
        {"BD2160P", false},
        {"DVD", false},
        {"4K", false},
        {"", false},
        {"BDRip", false},
        {"HDTV", false},
        {"WEB-DL", false},
        {"TS2160P", true},
        // Whole names, where the name did not split into its parts.
        {"猫.Cats.2019.HDTS.x264.Qz7Lb", true},
        {"Scream.2022.BD1080P.中英双字", false},
        {"Cats.2019.1080P.WEB-DL", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isEarlyCopy(c.quality), c.early) << c.quality;
}

TEST(WatchListRulesTest, RulesNarrowByWordsResolutionAndEarlyCopies) {
    // A split release's shown cells: year, title, quality (translated), tracks, size.
    const QStringList heroBluRay{"2002", QStringLiteral("英雄.Hero"), QStringLiteral("蓝光1080P"),
                                 QStringLiteral("国语中字"), "2.3GB"};
    // The shown quality carries none of the Latin early-copy words, so the cases pass HD-TC beside
    // it for the early-copy rule to have something to go by.
    const QStringList heroCam{"2002", QStringLiteral("英雄.Hero"), QStringLiteral("高清-抢先"),
                              QStringLiteral("国语中字"), "1.1GB"};
    const QStringList hero720{"2002", QStringLiteral("英雄.Hero"), "HD720P", QStringLiteral("粤语中字"),
                              "900MB"};
    const QStringList hero4k{"2002", QStringLiteral("英雄.Hero"), "HD2160P", QStringLiteral("国语中字"),
                             "30GB"};
    const QStringList unsplit{QStringLiteral("英雄 幕后花絮 1080P")};
    const struct Case {
        const char* what;
        // Filled by position: the words, the lowest resolution, then whether early copies may
        // pass. Left at its default the last one lets them through, as the first case shows with
        // HD-TC.
        WatchRules rules;
        QStringList cells;
        // The early-copy rule goes by this text: HDTC1080P is refused although the cells beside it
        // say 蓝光1080P and the resolution would be high enough.
        const char* quality; // as the page gives it
        bool passes;
    } cases[] = {
        {"no rules", {}, heroCam, "HD-TC", true},
        {"a word", {QStringLiteral("hero")}, heroBluRay, "BD1080P", true},
        {"a word it lacks", {QStringLiteral("英雄 粤语")}, heroBluRay, "BD1080P", false},
        {"a word left out", {QStringLiteral("-粤语")}, hero720, "HD720P", false},
        {"a phrase", {QStringLiteral("\"国语中字\"")}, heroBluRay, "BD1080P", true},
        {"the translated quality as shown", {QStringLiteral("蓝光")}, heroBluRay, "BD1080P", true},
        {"1080P and better: 1080P", {{}, 1080}, heroBluRay, "BD1080P", true},
        {"1080P and better: 2160P", {{}, 1080}, hero4k, "HD2160P", true},
        {"1080P and better: 720P", {{}, 1080}, hero720, "HD720P", false},
        {"1080P and better: an early copy naming none", {{}, 1080}, heroCam, "HD-TC", false},
        {"1080P and better: a quality left unsplit", {{}, 1080}, unsplit, "英雄 幕后花絮 1080P", true},
        {"1080P and better: nothing to rank", {{}, 1080}, unsplit, "", false},
        {"no early copies", {{}, 0, false}, heroCam, "HD-TC", false},
        {"no early copies: a proper one", {{}, 0, false}, hero720, "HD720P", true},
        {"no early copies even at 1080P", {{}, 1080, false}, heroBluRay, "HDTC1080P", false},
        {"words and quality together", {QStringLiteral("英雄 -粤语"), 1080, false}, hero4k, "HD2160P", true},
        {"words and quality, the words fail",
         {QStringLiteral("英雄 -国语"), 1080, false},
         hero4k,
         "HD2160P",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The matcher is built anew for each case, so no case depends on the one before it.
        EXPECT_EQ(RuleMatch(c.rules).passes(c.cells, c.quality), c.passes);
    }
}

} // namespace
} // namespace pianta
