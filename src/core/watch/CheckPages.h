#pragma once
// What one check of a followed item reads and what it finds. It reads the listing's first page, and the
// next while every release of the page read last is new, up to kMostPagesPerCheck pages. A release is new
// when the store has never seen it for this item; where it stands on the page does not matter, so a page
// that changes its order brings nothing new. The first check of an item (before it has a baseline) reads
// the first page only and marks all of it seen, so that following a listing never floods the user with
// fifty "new" releases. A page without releases changes nothing that was seen.
//
//   CheckRun run(listingKindOf(item), record.baselined);
//   run.addPage(rowsOfPage1, pageCount);          // each row's link and whether the store has seen it
//   while (auto page = run.nextPage()) run.addPage(rowsOf(*page), pageCount);
//   CheckFindings found = run.findings();         // new ones to tell (after the item's rules), links to mark
//   seen
//
// A check is all or nothing: when a page fails, the caller drops the run and records a failure; what its
// earlier pages showed is read again next time, so nothing between them is missed.

#include "core/parse/PagerText.h"
#include "core/watch/CheckRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace pianta {

// The site lists 50 releases a page: more than 150 new between two checks of one listing is a flood no
// one reads; the newest 150 are told.
inline constexpr int kMostPagesPerCheck = 3;

// A row of a page a check read.
struct CheckedRow {
    std::string link;  // the release's detail link: what it is known by
    bool seen = false; // the store has seen it for this item before
};

struct CheckFindings {
    CheckOutcome::Kind kind = CheckOutcome::Kind::Rows; // Rows or NoRows, by the first page
    // The releases never seen for this item, as positions in the rows of all pages read (the first
    // page's first), each once, newest first as the site lists them. Empty on a first check.
    std::vector<std::size_t> fresh;
    // Every link read, each once, in page order: the store marks them seen (new and old, so that the
    // ones still listed are kept longest).
    std::vector<std::string> seenNow;
    bool madeBaseline = false; // this check marked what the listing holds as the item's baseline

    // What the check came to, for the item's record.
    CheckOutcome outcome() const { return {kind, {}, madeBaseline}; }
};

class CheckRun {
  public:
    CheckRun(ListingKind kind, bool baselined);

    // The next page read, in order from the first: its rows in page order and the listing's page count
    // as its pager gives it (0 without a pager: one page).
    void addPage(const std::vector<CheckedRow>& rows, int pageCount);
    // The number of the page to read next (2 or 3), or nothing: the check is done.
    std::optional<int> nextPage() const;
    int pagesRead() const { return pagesRead_; }
    CheckFindings findings() const;

  private:
    ListingKind kind_;
    bool baselined_;
    int pagesRead_ = 0;
    bool goOn_ = false;
    std::size_t rowsRead_ = 0;
    std::unordered_set<std::string> read_;
    CheckFindings findings_;
};

} // namespace pianta
