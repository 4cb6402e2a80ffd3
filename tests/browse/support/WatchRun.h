#pragma once
// One run of the program's watch list over the browsing library's fakes: a browse rig with a store, the
// watch list's store and its checker, with what the checker started and told recorded. A test moves the
// clock from timer to timer (nextCheck) to drive the checks.

#include "browse/watch/FollowBrowsing.h"
#include "browse/watch/WatchChecker.h"
#include "core/store/WatchListStore.h"
#include "support/BrowseRig.h"

#include <gtest/gtest.h>

#include <QObject>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pianta::test {

// How far a test lets the clock run looking for the next check before it calls the checker stuck.
inline constexpr std::chrono::hours kLongestWaitForACheck{8};

// One run of the program's watch list: a browse rig with a store, its watch store and checker.
class WatchRun {
  public:
    explicit WatchRun(std::filesystem::path storeFolder = {}, Clock::WallTime startAt = {})
        : browse(rigOptions(std::move(storeFolder))) {
        if (startAt != Clock::WallTime{}) browse.clock.setWallTime(startAt);
        watch = std::make_unique<WatchListStore>(*browse.store);
        checker = std::make_unique<WatchChecker>(SiteAddresses(browse.site.baseUrl()), *watch, browse.site,
                                                 browse.runner, browse.clock);
        QObject::connect(
            checker.get(), &WatchChecker::checkStarted, checker.get(), [this](const Listing& item) {
                starts.push_back({item, browse.clock.now(), browse.site.requests().size()});
                EXPECT_EQ(starts.size(), reports.size() + 1) << "a check started while another ran";
            });
        QObject::connect(checker.get(), &WatchChecker::checked, checker.get(),
                         [this](const CheckReport& report) { reports.push_back(report); });
        followBrowsing(*checker, browse.controller);
        EXPECT_TRUE(browse.awaitStore([this] { return watch->isLoaded(); }));
        checker->start();
    }
    ~WatchRun() {
        checker->stop();
        checker.reset();
        watch.reset();
    }

    struct Start {
        Listing item;
        Clock::WallTime at;
        std::size_t requestsBefore;
    };

    // Runs the work due and the store's answers until the checker rests.
    bool settle() {
        return browse.settle(
            [this] { return checker->storeAnswersDue() == 0 && browse.runner.pending() == 0; });
    }
    // Moves the clock from timer to timer until the next check is told; false when none comes.
    bool nextCheck() {
        const std::size_t before = reports.size();
        const auto began = browse.clock.steadyNow();
        while (reports.size() == before) {
            if (!settle()) return false;
            if (reports.size() != before) break;
            const auto next = browse.clock.nextTimerIn();
            if (!next || browse.clock.steadyNow() - began > kLongestWaitForACheck) return false;
            browse.clock.advance(*next);
        }
        return true;
    }
    const WatchItem& item(const Listing& listing) const {
        const WatchItem* found = watch->item(listing);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::vector<FoundRelease> found(const Listing& listing) {
        std::optional<std::vector<FoundRelease>> got;
        watch->found(listing, checker.get(), [&](std::vector<FoundRelease> rows) { got = std::move(rows); });
        EXPECT_TRUE(browse.awaitStore([&] { return got.has_value(); }));
        return got.value_or(std::vector<FoundRelease>{});
    }
    // The requests made since the check before the last started.
    std::vector<std::string> requestsOfLastCheck() const {
        const auto all = browse.site.requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(starts.back().requestsBefore), all.end()};
    }

    BrowseRig browse;
    std::unique_ptr<WatchListStore> watch;
    std::unique_ptr<WatchChecker> checker;
    std::vector<Start> starts;
    std::vector<CheckReport> reports;

  private:
    static RigOptions rigOptions(std::filesystem::path folder) {
        RigOptions options;
        options.store = true;
        options.storeFolder = std::move(folder);
        return options;
    }
};

} // namespace pianta::test
