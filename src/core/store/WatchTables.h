#pragma once
// The watch list's rows in the history database (Schema.cpp: watch_items, watch_seen, watch_found,
// watch_sends), read and written on the store thread. Every read is bounded by the store's limits and
// takes what a damaged or crafted file holds as something the program could have written: rows of a
// listing no box offers are passed over, times no clock gives read as not known, counts as within
// their range. Every write keeps the tables within their limits, the oldest first out by the order
// they came in (never by the clock, which the user may set back).

#include "core/store/Database.h"
#include "core/store/StoreLimits.h"
#include "core/store/WatchRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pianta {

// Whether the listing can be followed: a category of the category box, or a keyword the search box
// could have taken (not blank).
bool isFollowable(const Listing& listing);

// The followed items in the order followed, at most limits.items, with their counts.
std::vector<WatchItem> readWatchItems(Database& db, const WatchLimits& limits);
// Adds the item after the others; false when it is followed already, or limits.items are.
bool followIn(Database& db, const WatchItem& item, const WatchLimits& limits);
// Drops the item with what it has seen and found and the releases it queued and did not send (waiting
// or given up); a send begun or done stays, so that it is never sent twice.
void unfollowIn(Database& db, const std::string& key);
// The item's rules; with autoSend off, what it queued and did not send goes.
void setRulesIn(Database& db, const std::string& key, const WatchRules& rules, bool autoSend);

// For each link, whether the item has seen it; nullopt when the item is not followed here (unfollowed
// meanwhile, or a store that lost its rows: no answer rather than every release new).
std::optional<std::vector<bool>> seenIn(Database& db, const std::string& key,
                                        const std::vector<std::string>& links);
struct KeptCheck {
    WatchCounts counts; // the item's; not kept when it is not followed
    // Every item's counts, by key, when the bound of all items' found releases took others' too (an item
    // not in it has none).
    std::optional<std::map<std::string, WatchCounts>> everyItem;
};
// Keeps a check's results (see CheckResults) at now; nothing when the item is not followed.
KeptCheck keepCheckIn(Database& db, const CheckResults& results, std::int64_t now, const WatchLimits& limits);
// Each item's counts, by key (an item without found releases is not in it).
std::map<std::string, WatchCounts> everyItemsCounts(Database& db);

// The item's found releases, newest first.
std::vector<FoundRelease> foundIn(Database& db, const std::string& key, const WatchLimits& limits);
// The user looked at the item: its found releases are no longer new (nor to be told).
WatchCounts lookedAtIn(Database& db, const std::string& key, std::int64_t now);
// A notification has counted the item's found releases.
WatchCounts toldIn(Database& db, const std::string& key);

// Every auto-send record in the order queued, at most limits.sends.
std::vector<SendRecord> readSends(Database& db, const WatchLimits& limits);
// Keeps the records (each replacing the one of its release).
void keepSendsIn(Database& db, const std::vector<SendRecord>& records, const WatchLimits& limits);

// Brings every table within the limits (at each start: a file of a run with larger limits).
void trimWatchTables(Database& db, const WatchLimits& limits);

} // namespace pianta
