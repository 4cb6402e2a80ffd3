#pragma once
// What the store keeps of the watch list, as the checker and the panel see it: each followed item with
// its rules and its checks, the new releases its checks found, and what one check hands to the store.

#include "core/parse/ListParsers.h"
#include "core/store/Listing.h"
#include "core/watch/CheckRecord.h"
#include "core/watch/SendLedger.h"
#include "core/watch/WatchRules.h"

#include <optional>
#include <string>
#include <vector>

namespace pianta {

// A followed listing: a category, or the search for a keyword.
struct WatchItem {
    Listing listing;
    WatchRules rules;
    bool autoSend = false; // "自动推送到下载器": new releases that pass go to the client
    std::optional<WatchTime> followedAt; // nullopt: a time the store cannot read back
    CheckRecord record;                  // its checks: the last, their outcome, the back-off
    int newReleases = 0;                 // found and not looked at yet: the panel's count
    int untold = 0;                      // of those, not counted by a notification yet
    bool operator==(const WatchItem&) const = default;
};

// A new release an item's check found (and its rules passed), kept for the panel.
struct FoundRelease {
    Release release;                  // as its list page gave it
    std::optional<WatchTime> foundAt; // nullopt: a time the store cannot read back
    bool told = false;                // a notification has counted it
    bool lookedAt = false;            // the user looked at the item after it was found
    bool operator==(const FoundRelease&) const = default;
};

// What one check of an item came to, kept as one transaction: all of it or none, so that nothing is
// marked seen that was not kept as found.
struct CheckResults {
    Listing item;
    CheckRecord record;            // the item's record after the check (CheckSchedule::record)
    std::vector<std::string> seen; // every link the check read (CheckFindings::seenNow)
    std::vector<Release> found;    // the new releases that passed the item's rules, newest first
    std::vector<SendRecord> sends; // the records of the releases the check queued for sending
};

// The item's counts after the store kept a check or what the user looked at.
struct WatchCounts {
    bool kept = false; // false: the store could not keep it, not even for this run
    int newReleases = 0;
    int untold = 0;
};

} // namespace pianta
