// The store's pure rules: the cache's age and freshness, the search history's order, listing keys,
// the page to fetch ahead and the sentences of faults.

#include "core/store/CacheAge.h"
#include "core/store/Listing.h"
#include "core/store/PrefetchRule.h"
#include "core/store/SearchHistory.h"
#include "core/store/StoreFault.h"
#include "core/store/StoreTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace pianta {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;

// Ages are cut down to the largest whole unit, not rounded to the nearest: 3 min 59 s is 239 s and
// reads as 3 minutes, and 40 days and 5 hours read as 40 days. Each unit begins exactly at 60 s, 1
// h and 24 h. An age below zero reads like one under a minute.
TEST(CacheAgeTest, TheAgeReadsInWholeUnitsRoundedDown) {
    struct Case {
        system_clock::duration age;
        const char* text;
    };
    const Case cases[] = {
        {-5s, "缓存于 刚刚"},
        {0s, "缓存于 刚刚"},
        {59s, "缓存于 刚刚"},
        {60s, "缓存于 1 分钟前"},
        {3min + 59s, "缓存于 3 分钟前"},
        {59min + 59s, "缓存于 59 分钟前"},
        {1h, "缓存于 1 小时前"},
        {23h + 59min, "缓存于 23 小时前"},
        {24h, "缓存于 1 天前"},
        {24h * 40 + 5h, "缓存于 40 天前"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cacheAgeText(c.age), c.text)
            << std::chrono::duration_cast<std::chrono::seconds>(c.age).count();
}

// The comparison is strict: with a setting of 600 s, an age of 599 s is fresh and one of 600 s is
// not. The same strictness makes a setting of 0 refuse even a page of age 0.
TEST(CacheAgeTest, APageIsFreshWhenYoungerThanTheSetting) {
    const system_clock::time_point now = system_clock::time_point(1'700'000'000s);
    struct Case {
        system_clock::duration age;
        std::chrono::seconds maxAge;
        bool fresh;
    };
    const Case cases[] = {
        {0s, 600s, true},   {599s, 600s, true}, {600s, 600s, false},
        {2h, 600s, false},  {0s, 0s, false}, // a cache age of 0 turns the cache off
        {-1s, 600s, false},                  // fetched "in the future": the clock was set back
    };
    for (const Case& c : cases)
        EXPECT_EQ(isFresh(now - c.age, now, c.maxAge), c.fresh);
}

// The clock's extremes cannot simply be subtracted: latest minus earliest exceeds the signed count
// behind the duration, and signed overflow is undefined. isFresh therefore has to settle such
// pairs without relying on the difference.
TEST(CacheAgeTest, FreshnessHasAnAnswerForAnyTimes) {
    using Duration = system_clock::duration;
    const system_clock::time_point now = system_clock::time_point(1'700'000'000s);
    const system_clock::time_point earliest = system_clock::time_point::min();
    const system_clock::time_point latest = system_clock::time_point::max();
    // Times so far apart that their difference fits no duration are old, never undefined.
    EXPECT_FALSE(isFresh(earliest, latest, 600s));
    EXPECT_FALSE(isFresh(latest, earliest, 600s));
    EXPECT_FALSE(isFresh(earliest, now, std::chrono::seconds::max()));
    EXPECT_FALSE(isFresh(latest, now, 600s));
    // The largest number of seconds overflows too once it is converted to the clock's finer unit,
    // yet an age of zero must still count as fresh.
    EXPECT_TRUE(isFresh(now, now, std::chrono::seconds::max()));
    EXPECT_TRUE(isFresh(now - Duration(1), now, 1s));
    // A negative setting accepts nothing, not even a page fetched at this very moment.
    EXPECT_FALSE(isFresh(now, now, std::chrono::seconds::min()));
}

// A stored time is a plain integer that may hold anything, so reading it gives an optional. Both
// ends of the range are accepted, and -1 and kLatestStoredTime + 1 are the nearest values outside
// it.
TEST(StoreTimeTest, OnlyTimesFrom1970ToTheYear2200AreRead) {
    constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
    for (const std::int64_t unknown : {kHighest, kLowest, std::int64_t{-1}, kLatestStoredTime + 1})
        EXPECT_FALSE(timeFromStored(unknown).has_value()) << unknown;
    for (const std::int64_t known : {std::int64_t{0}, std::int64_t{1'800'000'000'123}, kLatestStoredTime}) {
        const auto time = timeFromStored(known);
        ASSERT_TRUE(time.has_value()) << known;
        // Reading and storing again must give the same number. The 123 at the end of the middle
        // value would be lost if the time were cut to a coarser unit on the way.
        EXPECT_EQ(storedTime(*time), known);
    }
}

// withSearched returns a new list and leaves its input alone. The keyword is trimmed before it is
// compared, so a padded repeat replaces the old entry instead of joining it. With a limit of 3,
// searching a over b, c, d gives a, b, c. A limit of 0 or less also drops what was there before.
TEST(SearchHistoryRuleTest, ASearchGoesFirstOnceAndTheOldestFallOffPastTheLimit) {
    struct Case {
        const char* name;
        QStringList before;
        QString keyword;
        int limit;
        QStringList after;
    };
    const Case cases[] = {
        {"into an empty history", {}, "沙丘", 50, {"沙丘"}},
        {"newest first", {"b", "c"}, "a", 50, {"a", "b", "c"}},
        {"a repeat moves to the front", {"b", "a", "c"}, "a", 50, {"a", "b", "c"}},
        {"blanks around it are trimmed", {"a"}, "  a \t", 50, {"a"}},
        {"letter case tells keywords apart", {"Dune"}, "dune", 50, {"dune", "Dune"}},
        {"a blank keyword is not kept", {"a"}, "   ", 50, {"a"}},
        {"the oldest falls off", {"b", "c", "d"}, "a", 3, {"a", "b", "c"}},
        {"a limit of 0 keeps nothing", {"b"}, "a", 0, {}},
        {"a limit above 99 is 99", {}, "a", 1000, {"a"}},
        {"a negative limit is 0", {"b"}, "a", -4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withSearched(c.before, c.keyword, c.limit), c.after) << c.name;

    // The row with a limit of 1000 holds one keyword and cannot show the upper bound at work. Here
    // 120 keywords and a new one make 121, which must be cut to kLongestSearchHistory.
    QStringList full;
    for (int i = 0; i < 120; ++i)
        full.append(QString::number(i));
    EXPECT_EQ(withSearched(full, "new", 1000).size(), kLongestSearchHistory);
}

// A search whose text looks like a category key must come back as a search, and an empty search is
// still a listing of its own, so the kind has to be told apart in the key.
TEST(ListingTest, KeysGoBackToTheListingTheyCameFrom) {
    const Listing listings[] = {Listing::category(0), Listing::category(11), Listing::search("沙丘 2"),
                                Listing::search("category:3"), Listing::search("")};
    for (const Listing& listing : listings)
        EXPECT_EQ(Listing::fromKey(listing.key()), listing) << listing.key();
    EXPECT_NE(Listing::category(3).key(), Listing::search("3").key());
    // Parsing takes the whole key or nothing: a missing number, a sign, a trailing blank or an
    // unknown prefix gives no listing, not some default category.
    for (const char* foreign : {"", "category:", "category:x", "category:-1", "category:3 ", "page:1"})
        EXPECT_EQ(Listing::fromKey(foreign), std::nullopt) << foreign;
}

// Page and count arrive as text and the answer is text again: page 19 of 20 gives 20. A current
// page at or past the count, such as 25 of 20, gives none.
TEST(PrefetchRuleTest, TheNextPageWhileThereIsOne) {
    struct Case {
        const char* current;
        const char* count;
        std::optional<std::string> next;
    };
    const Case cases[] = {
        {"1", "20", "2"},           {"19", "20", "20"},
        {"20", "20", std::nullopt}, {"1", "0", std::nullopt}, // no pager
        {"25", "20", std::nullopt}, {"1", "1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageToPrefetch(c.current, c.count), c.next) << c.current << "/" << c.count;
}

// The wording depends on the area as well as the fault: ReadOnly names the database file for
// History but the cache folder for Posters. MovedAside also needs the file's new name, passed as a
// third argument.
TEST(StoreFaultSentenceTest, EachFaultSaysWhatWillNotBeRemembered) {
    EXPECT_EQ(storeFaultSentence(StoreArea::History, StoreFault::ReadOnly),
              "浏览记录无法保存：数据库文件只读");
    EXPECT_EQ(storeFaultSentence(StoreArea::Pages, StoreFault::DiskFull), "页面缓存无法保存：磁盘已满");
    EXPECT_EQ(storeFaultSentence(StoreArea::Posters, StoreFault::ReadOnly),
              "海报缓存无法保存：缓存文件夹只读");
    EXPECT_EQ(
        storeFaultSentence(StoreArea::History, StoreFault::MovedAside, "pianta.db-damaged-20260101-120000"),
        "浏览记录文件已损坏，已改名为 pianta.db-damaged-20260101-120000，重新开始记录");
}

} // namespace
} // namespace pianta
