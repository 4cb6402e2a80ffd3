#pragma once
// How much the store keeps before the oldest goes. Tests pass small limits.

#include <chrono>
#include <cstdint>

namespace pianta {

// The watch list's tables (WatchListStore.h).
struct WatchLimits {
    // Hundreds of followed listings: at one check every 30 s (core/watch/CheckSchedule.h) 500 items
    // already come round only every five hours; more would be checked too seldom to mean much.
    int items = 500;
    // The releases each item has seen: a check reads at most three pages of 50, and what left the
    // listing's first pages long ago does not come back; past this the ones read longest ago go (and
    // would count as new, should they come back).
    int seenPerItem = 1000;
    // The new releases kept for the panel: more than a check ever finds (150) and what the checks of
    // the days before found; the oldest go first, looked at or not.
    int foundPerItem = 200;
    // All items' found releases together (a few hundred bytes each): a few MB.
    int found = 20000;
    // The auto-send records: each release sent once, and known as sent while a listing may still show
    // it. Past this the oldest finished ones (sent, or given up) go first; one waiting or being sent
    // only when more than this many are (each is sent or given up within kMostSendAttempts checks).
    int sends = 10000;
};

struct StoreLimits {
    // A list page of the site is about 100 KB of text: a few hundred pages, a few days of browsing.
    int pageEntries = 500;
    std::uint64_t pageBytes = 64ull << 20;
    // A page larger than this is no listing of the site (an error page, a runaway body): not kept.
    std::uint64_t largestPage = 4ull << 20;
    // A detail result is a few hundred bytes: every release of many weeks' browsing.
    int detailEntries = 20000;
    // Their bytes together: all of them at their usual size, a few thousand at the most a page may give
    // (each link of a few KB, DetailBounds.h).
    std::uint64_t detailBytes = 16ull << 20;
    // Posters are 50–500 KB: a thousand or more.
    std::uint64_t posterBytes = 200ull * 1000 * 1000;
    // The most one poster may hold, the bound of the image decoder: a cached file past it is no poster
    // and is dropped unread.
    std::uint64_t largestPoster = 20ull * 1000 * 1000;
    // Which releases were shown in which listing: 50 rows a page, so two thousand pages; the oldest
    // then count as new again.
    int shownEntries = 100000;
    // How long a load waits for the cache's answer before it goes on without it: an answer takes a
    // millisecond or two, a few hundred on a loaded machine; a store thread held up by a file (a file
    // system that does not answer) is no reason for the window to wait.
    std::chrono::milliseconds longestCacheWait{1000};
    WatchLimits watch;
};

} // namespace pianta
