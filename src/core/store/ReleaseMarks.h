#pragma once
// What the user did with each release (keyed by its detail link), and which releases each listing has
// shown before, so that the window can dim what the user already has and mark what is new.
//
// How the window uses it: when a page's rows are on show, call showPage() with the listing and the rows'
// detail links; the answer, on the UI thread within a few milliseconds, carries each row's marks and
// whether that listing showed it before (mark a row new only when listingSeenBefore, or a first visit
// marks every row). On preview, copy, open or cloud play call mark() and show the time it returns at
// once. lookUp() reads marks without recording a visit (a change of view). The settings page calls
// clear().

#include "core/store/Listing.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace pianta {

class Store;

enum class MarkKind {
    Previewed,
    TorrentCopied,
    TorrentOpened,
    MagnetCopied,
    MagnetOpened,
    CloudPlayed,
    Pushed, // sent to the download client (or found there already)
};
inline constexpr std::size_t kMarkKinds = 7;

// The time of a mark read back with no time a clock gives (a damaged or crafted file): the user did
// it, when is not known. It is older than any other.
inline constexpr std::chrono::system_clock::time_point kUnknownMarkTime =
    std::chrono::system_clock::time_point::min();

struct ReleaseMarkTimes {
    // When the user last did each kind (indexed by MarkKind), nullopt when never, kUnknownMarkTime when
    // the time is not known.
    std::array<std::optional<std::chrono::system_clock::time_point>, kMarkKinds> at;

    std::optional<std::chrono::system_clock::time_point>& operator[](MarkKind kind) {
        return at[static_cast<std::size_t>(kind)];
    }
    const std::optional<std::chrono::system_clock::time_point>& operator[](MarkKind kind) const {
        return at[static_cast<std::size_t>(kind)];
    }
    bool any() const;
    bool operator==(const ReleaseMarkTimes&) const = default;
};

struct ShownRelease {
    ReleaseMarkTimes marks;
    bool shownBefore = false; // in this listing, on an earlier showPage
};

struct ShownPage {
    bool listingSeenBefore = false; // any page of this listing was shown before
    // In the order of the links asked for; empty when the store could not be read at all.
    std::vector<ShownRelease> releases;
};

class ReleaseMarks {
  public:
    // Drops the oldest records of shown releases beyond the store's limit (at each start).
    explicit ReleaseMarks(Store& store);

    void showPage(const Listing& listing, std::vector<std::string> links, QObject* receiver,
                  std::function<void(ShownPage)> done);
    void lookUp(std::vector<std::string> links, QObject* receiver,
                std::function<void(std::vector<ReleaseMarkTimes>)> done);
    // Records that the user did kind to the release now; the time recorded.
    std::chrono::system_clock::time_point mark(const std::string& link, MarkKind kind);
    // Forgets every mark and every shown release.
    void clear();

  private:
    Store& store_;
};

} // namespace pianta
