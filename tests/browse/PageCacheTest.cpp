// List pages from the cache, on the test's clock: a page seen a short while ago shows again without a
// request, with its age; a reload fetches anew; a page past its time, or one the cache was cleared of,
// is fetched again. The next page of a listing is fetched ahead, so that a step onto it needs no
// request, and leaving the listing drops it. Only a listing that was fetched rests the controls.

#include "support/BrowseRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kFirstPage = "index.php?sort_id=3"; // category entry 2, 欧美电影
constexpr const char* kSecondPage = "index.php?sort_id=3&page=2";
constexpr const char* kThirdPage = "index.php?sort_id=3&page=3";

RigOptions remembering(bool prefetch) {
    RigOptions options;
    options.store = true;
    options.caching = {std::chrono::minutes(10), prefetch};
    return options;
}

// The user comes back to the category once its box is free again.
bool revisit(BrowseRig& rig) {
    if (const std::optional<int> rest = rig.controller.categoryCooldown()) rig.clock.advance(*rest * 1s);
    return rig.chooseCategory(2);
}

TEST(PageCacheTest, ARevisitShowsFromTheCacheWithItsAgeAndAReloadFetchesAnew) {
    BrowseRig rig(remembering(false));
    ASSERT_TRUE(rig.chooseCategory(2));
    ASSERT_EQ(rig.site.requests(), std::vector<std::string>{std::string("/") + kFirstPage});
    const Cells rows = modelCells(rig.model);

    const struct {
        const char* name;
        std::chrono::minutes later;
        std::function<bool()> act;
        std::size_t requests; // of the first page, so far
        const char* cacheAge; // "" for a page fetched
    } steps[] = {
        {"a revisit within the time", 3min, [&] { return revisit(rig); }, 1, "缓存于 3 分钟前"},
        {"a reload", 0min,
         [&] {
             rig.controller.reload();
             return rig.settle();
         },
         2, ""},
        {"a revisit just after", 0min, [&] { return revisit(rig); }, 2, "缓存于 刚刚"},
        {"a revisit past the time (10 minutes)", 11min, [&] { return revisit(rig); }, 3, ""},
        {"a revisit after the cache was cleared", 0min,
         [&] {
             rig.pageCache->clear();
             return revisit(rig);
         },
         4, ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        rig.clock.advance(step.later);
        ASSERT_TRUE(step.act());
        EXPECT_EQ(rig.site.requestsOf(kFirstPage), step.requests);
        EXPECT_EQ(rig.site.requests().size(), step.requests) << "a request for another page";
        EXPECT_EQ(rig.controller.status().state, LoadState::Done);
        EXPECT_EQ(rig.controller.status().cacheAge, QString::fromUtf8(step.cacheAge));
        EXPECT_EQ(modelCells(rig.model), rows);
    }
}

TEST(PageCacheTest, TheNextPageShowsFromThePageFetchedAheadOnlyWhenPrefetchIsOn) {
    for (const bool prefetch : {true, false}) {
        SCOPED_TRACE(prefetch ? "prefetch on" : "prefetch off");
        BrowseRig rig(remembering(prefetch));
        ASSERT_TRUE(rig.chooseCategory(2));
        if (prefetch) {
            ASSERT_TRUE(rig.settle([&] { return rig.controller.prefetchReady(); }));
            EXPECT_EQ(rig.controller.prefetchedAddress(), rig.url(kSecondPage));
        }
        ASSERT_TRUE(rig.page(PageStep::Next));
        EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("2"));
        EXPECT_EQ(rig.site.requestsOf(kSecondPage), 1u);
        // Fetched ahead, the page came from the cache; otherwise by the step.
        EXPECT_EQ(rig.controller.status().cacheAge, prefetch ? QStringLiteral("缓存于 刚刚") : QString());
        EXPECT_EQ(modelCells(rig.model), expectedCells(rig.site.pageText(kSecondPage), ReleaseView::Split));
        if (prefetch) {
            // The page after it is on its way in turn.
            EXPECT_TRUE(rig.settle([&] { return rig.site.requestsOf(kThirdPage) == 1; }));
        } else {
            ASSERT_TRUE(rig.settle());
            EXPECT_EQ(rig.site.requests(), (std::vector<std::string>{std::string("/") + kFirstPage,
                                                                     std::string("/") + kSecondPage}));
            EXPECT_EQ(rig.controller.prefetchedAddress(), "");
        }
    }
}

TEST(PageCacheTest, LeavingTheListingDropsThePageOnItsWayAndKeepsNothingOfIt) {
    BrowseRig rig(remembering(true));
    rig.controller.chooseCategory(2);
    // The first page in, the next on its way: its download waits on the runner.
    ASSERT_TRUE(rig.awaitStore([&] { return rig.runner.pending() == 1; }));
    ASSERT_TRUE(rig.runner.runOne());
    ASSERT_EQ(rig.controller.activity(), BrowseController::Activity::Idle);
    ASSERT_TRUE(rig.awaitStore([&] { return rig.runner.pending() == 1; }));
    ASSERT_EQ(rig.controller.prefetchedAddress(), rig.url(kSecondPage));
    ASSERT_FALSE(rig.controller.prefetchReady());

    rig.clock.advance(5s);
    rig.controller.chooseCategory(3);
    EXPECT_EQ(rig.controller.prefetchedAddress(), "") << "another listing's page is no longer the next";
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.site.requestsOf(kSecondPage), 0u) << "the dropped download still went out";
    // Back on the listing, its page 2 is fetched ahead anew: nothing of the dropped one was kept.
    rig.clock.advance(5s);
    ASSERT_TRUE(rig.chooseCategory(2));
    EXPECT_EQ(rig.controller.status().cacheAge, QStringLiteral("缓存于 刚刚"));
    EXPECT_TRUE(rig.settle([&] { return rig.site.requestsOf(kSecondPage) == 1; }));
}

TEST(PageCacheTest, OnlyAListingThatWasFetchedRestsItsControl) {
    BrowseRig rig(remembering(false));
    BrowseController& controller = rig.controller;
    const struct {
        const char* name;
        std::function<bool()> choose;
        std::function<std::optional<int>()> cooldown;
    } kinds[] = {
        {"category", [&] { return rig.chooseCategory(2); }, [&] { return controller.categoryCooldown(); }},
        {"search", [&] { return rig.search(QStringLiteral("max")); },
         [&] { return controller.searchCooldown(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(kind.choose());
        const std::optional<int> rest = kind.cooldown();
        ASSERT_TRUE(rest.has_value()) << "fetched from the site";
        rig.clock.advance(*rest * 1s);
        ASSERT_TRUE(kind.choose());
        EXPECT_EQ(controller.status().cacheAge, QStringLiteral("缓存于 刚刚"));
        EXPECT_FALSE(kind.cooldown().has_value()) << "a page from the cache rested the control";
    }
}

TEST(PageCacheTest, APageCutShortOrFailedIsNotKept) {
    BrowseRig rig(remembering(false));
    rig.site.serve(kFirstPage, rig.site.pageText(kFirstPage), true);
    ASSERT_TRUE(rig.chooseCategory(2));
    rig.site.forget(kFirstPage);
    ASSERT_TRUE(revisit(rig));
    EXPECT_EQ(rig.site.requestsOf(kFirstPage), 2u) << "a page cut at the cap came from the cache";
    EXPECT_EQ(rig.controller.status().cacheAge, QString());
}

} // namespace
} // namespace pianta::test
