// The sort keys of the result lists: names as a Chinese reader orders them (NameOrder), qualities by
// resolution, sizes in bytes, years and dates in time.

#include "core/rows/SortKeys.h"
#include "core/rows/NameOrder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace pianta {
namespace {

// Each list is in order already; sorting it (from the other end) by key must leave it so.
void expectKeysKeepOrder(const NameOrder& names, const std::vector<QStringList>& orders) {
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(" | ").toStdString());
        QStringList sorted = order;
        std::reverse(sorted.begin(), sorted.end());
        std::stable_sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
            return names.key(a)->compare(*names.key(b)) < 0;
        });
        EXPECT_EQ(sorted, order);
    }
}

TEST(SortKeysTest, ChineseNamesSortByPinyin) {
    // Characters of one reading each; a sort by code point gives 北 猫 阿 银 (U+5317, U+732B, U+963F,
    // U+94F6) and 哪 before 星.
    expectKeysKeepOrder(NameOrder(), {
                                         {"阿甘正传", "北京遇上西雅图", "猫鼠游戏", "哪吒之魔童降世",
                                          "星际穿越", "银河补习班"},
                                         {"大话西游", "大圣归来", "大鱼"},
                                         {"流浪地球", "流浪地球2"},
                                     });
}

TEST(SortKeysTest, NamesSortWithNumbersByValueAndWithoutRegardToCase) {
    expectKeysKeepOrder(NameOrder(), {
                                         {"Episode 2", "episode 10", "Episode 100"},
                                         {"a2b", "a10b", "a10c", "a11"},
                                         {"007", "8", "Alien", "alien 2", "Aliens"},
                                         {"第２集", "第10集"},
                                         {"第2集", "第10集", "第二集"},
                                         {"12345678901234567890", "123456789012345678901"},
                                     });
    const NameOrder names;
    // Case aside.
    expectKeysKeepOrder(names, {{"s01e01", "S01E02", "s01e03"}, {"S01E01", "s1e02", "S1E3"}});
    // An empty name has no key: the lists put it last either way.
    EXPECT_EQ(names.key(QString()), std::nullopt);
    EXPECT_EQ(names.key(u"  "_qs), std::nullopt);
}

TEST(SortKeysTest, QualitiesRankByResolution) {
    struct Case {
        const char* quality;
        std::optional<std::int64_t> rank;
    };
    const Case cases[] = {
        {"BD2160P", 2160},    {"蓝光2160P", 2160}, {"HD1080P", 1080}, {"WEB-DL1080P", 1080},
        {"高清1080p", 1080},  {"1080i", 1080},     {"HD720P", 720},   {"4K", 2160},
        {"UHD.8K", 4320},     {"480P", 480},       {"HDTC", 0},       {"TS", 0},
        {"DVD", 0},           {"H264", 0},         {"x265.10bit", 0}, {"", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(resolutionRank(c.quality), c.rank);
    }
}

TEST(SortKeysTest, SizesReadAsBytes) {
    constexpr std::int64_t kMiB = 1024 * 1024;
    struct Case {
        const char* text;
        std::optional<std::int64_t> bytes;
    };
    const Case cases[] = {
        {"700MB", 700 * kMiB},
        {"2.63GB", static_cast<std::int64_t>(2.63 * 1024 * kMiB + 0.5)},
        {"1TB", 1024LL * 1024 * kMiB},
        {" 1.5 gb ", 1536 * kMiB},
        {"512KB", 512 * 1024},
        {"4GiB", 4096 * kMiB},
        {"100B", 100},
        {"42", 42},
        {"0MB", 0},
        {"", std::nullopt},
        {"MB", std::nullopt},
        {"1.2.3GB", std::nullopt},
        {".5GB", std::nullopt},
        {"5PB", std::nullopt},
        {"未知", std::nullopt},
        {"99999999999TB", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sizeInBytes(c.text), c.bytes);
    }
    EXPECT_LT(sizeInBytes("999MB"), sizeInBytes("1.00GB"));
    EXPECT_LT(sizeInBytes("188.25GB"), sizeInBytes("1.01TB"));
}

TEST(SortKeysTest, YearsAndDatesReadAsOneTimeline) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> number;
    };
    const Case cases[] = {
        {"2015", 2015'00'00'00'00},
        {"20260428", 2026'04'28'00'00},
        {"2026-05-01 12:30", 2026'05'01'12'30},
        {"2026/5/1", 2026'05'01'00'00},
        {"2019-2020", 2019'00'00'00'00},
        {"(1999)", 1999'00'00'00'00},
        {"", std::nullopt},
        {"99", std::nullopt},
        {"123456789", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dateNumber(c.text), c.number);
    }
    // A year comes before every air date in it and after every one of the year before.
    EXPECT_LT(dateNumber("20251231"), dateNumber("2026"));
    EXPECT_LT(dateNumber("2026"), dateNumber("20260101"));
}

} // namespace
} // namespace pianta
