#pragma once
// A catalogue that grows: releases added after the site started, newest first, on top of the fixed
// catalogue. They show first in their category's listing, in the newest releases and in every search
// whose keyword their name holds, and have detail pages, torrents and posters like the others, so that
// a test or a benchmark sees new releases arrive on the first page as the real site lists them.
//
// Releases are added on request (DemoSite::AddReleases, the route POST /_demo/add) or over time: one
// every `every` since the growth began, counted whenever the site is asked (no thread; the clock is
// passed in, so tests move it). Any number of request threads may read and add at once.

#include "Catalogue.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo {

// A demonstration running for a week at one release a minute stays below this; every added release
// is held in memory and copied on each addition.
inline constexpr std::size_t kMostAddedReleases = 10'000;
// Two pages' worth at one request: enough to push a listing's first page onto its second.
inline constexpr int kMostAddedAtOnce = 2 * kReleasesPerPage;
// The longest keyword an added release is named for (bytes of UTF-8).
inline constexpr std::size_t kLongestGrowthKeyword = 200;
// Minutes between the publication times of releases added one after the other.
inline constexpr std::int64_t kMinutesBetweenAdded = 5;

// Where added releases go.
struct GrowthTarget {
    int sortId = 0;      // their category; 0: by turns through all of them (a keyword alone: category 1)
    std::string keyword; // their names start with it, so that a search for it finds them; "" for none
};

using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;

// What an addition came to: the releases added, newest last, or why none was.
struct Added {
    std::vector<Release> releases;
    std::string refusal; // empty when added
    bool full = false;   // refused: the catalogue has grown as far as it goes
};

class CatalogueGrowth {
  public:
    // every: one release into `timed` per this much time from now on; zero: only on request.
    CatalogueGrowth(std::chrono::milliseconds every, GrowthTarget timed, SteadyClock clock);

    // Adds count releases to target at once; refused when the target or count is not one the site has,
    // or the catalogue has grown as far as it goes.
    Added Add(const GrowthTarget& target, int count);
    // The releases added so far (the ones due by the clock included), newest first.
    std::shared_ptr<const std::vector<Release>> Releases();
    // The added release with that hash, or nothing.
    std::optional<Release> FindByHash(std::string_view hash);

  private:
    // Adds what the clock has made due. Holds mutex_.
    void CatchUpLocked();
    Added AddLocked(const GrowthTarget& target, int count);

    const std::chrono::milliseconds every_;
    const GrowthTarget timed_;
    const SteadyClock clock_;
    const std::chrono::steady_clock::time_point start_;
    std::mutex mutex_;
    std::shared_ptr<const std::vector<Release>> releases_; // newest first
    std::size_t timedAdded_ = 0;
};

// Why a target cannot take releases ("" when it can): an unknown category, a keyword that is empty
// where one was asked for, too long, not UTF-8 or holding control characters.
std::string GrowthTargetProblem(const GrowthTarget& target);

} // namespace pianta::demo
