#pragma once
// What the watch list keeps of each followed item's checks, so that the next run goes on where this one
// ended (the store keeps one record an item): when it was last checked, whether that worked, how many
// checks in a row failed, since when the site has answered it with pages without rows. And what the
// item shows of it: never checked, fine, failing (with why), or answered empty for hours.

#include "core/parse/PagerText.h"

#include <chrono>
#include <optional>
#include <string>

namespace pianta {

// Wall-clock time: it is kept across runs, and the user's clock may be set back or forward under it.
using WatchTime = std::chrono::system_clock::time_point;

// What one check came to.
struct CheckOutcome {
    enum class Kind {
        Rows,   // the first page read had releases
        NoRows, // the site answered with a page without releases (a search that finds nothing, or a
                // page the site broke)
        Failed, // no page came, or a later page of the check failed
    };
    Kind kind = Kind::Rows;
    std::string failure;       // Failed: why, for the user
    bool madeBaseline = false; // the check marked what the listing holds as seen (its first that could)
};

struct CheckRecord {
    std::optional<WatchTime> lastCheck;  // when the last check ended, whatever it came to
    std::optional<WatchTime> lastRows;   // when a check last had releases on its first page
    std::optional<WatchTime> emptySince; // the first of the checks in a row that found no releases
    int failures = 0;                    // failed checks in a row
    std::string failure;                 // why the last of them failed
    bool baselined = false;              // what the listing held was marked seen once: later releases
                                         // are new
    bool operator==(const CheckRecord&) const = default;
};

// The record after a check that ended at now.
CheckRecord recordCheck(CheckRecord record, const CheckOutcome& outcome, WatchTime now);

// The record with every time after now set to now: the clock was set back, and a time still to come
// would put the next check off until the clock caught up with it.
CheckRecord pulledBack(CheckRecord record, WatchTime now);

// A site under maintenance may answer empty pages for a while; this long without a release on a listing
// that had them (or a category, which always has them) is no passing glitch and is shown on the item.
inline constexpr std::chrono::hours kEmptyPagesShownAfter{2};

enum class ItemHealth {
    NotChecked,   // followed, its first check still to come
    Fine,         // its last check worked (a search that finds nothing yet is fine too)
    Failing,      // its last check failed (record.failure says why); it is tried again later
    EmptyForLong, // the site has answered it without releases for kEmptyPagesShownAfter or longer
};
ItemHealth healthOf(const CheckRecord& record, ListingKind kind, WatchTime now);

} // namespace pianta
