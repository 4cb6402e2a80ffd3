// The one-load-at-a-time guard: a second claim is refused while the first is held, and the work
// postponed meanwhile runs once, right after the first lets go.

#include "results/LoadGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pianta {
namespace {

TEST(LoadGuardTest, ASecondClaimIsRefusedUntilTheFirstLetsGo) {
    EXPECT_FALSE(LoadRunning());
    {
        const LoadClaim first = LoadClaim::TryClaim();
        ASSERT_TRUE(first);
        EXPECT_TRUE(LoadRunning());
        const LoadClaim second = LoadClaim::TryClaim();
        EXPECT_FALSE(second);
        EXPECT_TRUE(LoadRunning()) << "a refused claim let go of the guard";
    }
    EXPECT_FALSE(LoadRunning());
    EXPECT_TRUE(LoadClaim::TryClaim());
}

TEST(LoadGuardTest, PostponedWorkRunsOnceAfterTheLoadAndMayClaimTheGuard) {
    std::vector<int> ran;
    bool claimedInside = false;
    {
        const LoadClaim load = LoadClaim::TryClaim();
        ASSERT_TRUE(load);
        RunAfterLoad([&] { ran.push_back(1); });
        // Asked for again before the load ends: only the latest runs.
        RunAfterLoad([&] {
            ran.push_back(2);
            claimedInside = static_cast<bool>(LoadClaim::TryClaim());
        });
        EXPECT_TRUE(ran.empty()) << "postponed work ran inside the load";
    }
    EXPECT_EQ(ran, std::vector<int>{2});
    EXPECT_TRUE(claimedInside);
    EXPECT_FALSE(LoadRunning());
}

TEST(LoadGuardTest, WorkAskedForWithoutALoadRunsAtOnce) {
    int ran = 0;
    RunAfterLoad([&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(LoadGuardTest, AMovedFromClaimHoldsNothing) {
    std::optional<LoadClaim> first(LoadClaim::TryClaim());
    { const LoadClaim moved = std::move(*first); }
    const LoadClaim again = LoadClaim::TryClaim();
    ASSERT_TRUE(again) << "the moved claim did not let go";
    first.reset();
    EXPECT_TRUE(LoadRunning()) << "a moved-from claim let go of a guard it no longer held";
}

} // namespace
} // namespace pianta
