#pragma once
// The two list-page parsers. The page is cut into its rows first (RowBounds.h); each row is cleaned
// (a copy of that row alone, as its view cleans a page) and matched, and every release row becomes
// one Release holding the texts as the page gives them. Both views read the same rows as releases,
// so that each shows every release of a page once, in page order; the split view also splits the
// name where it can. Translation is a matter of display (ReleaseCells.h), so that a list can switch
// it without parsing again.

#include "core/parse/Pattern.h"
#include "core/release/ReleaseView.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pianta {

// The row patterns, as the site's markup requires them (each matches from a row's start).
extern const std::string_view kDefaultRowPattern;

// Rows one page may yield. A listing of the site holds 50 releases; a page of two hundred times as many
// is no listing but a broken or hostile body (the body cap holds some 390,000 minimal rows), and every
// row kept costs memory in the parse and in the list that shows it.
inline constexpr std::size_t kMaxRowsPerPage = 10'000;

// One release of a list page, before any translation. In the split view a release whose name does
// not split into title, year, quality and tracks keeps its whole cleaned name as the title, and the
// year, quality and tracks stay empty.
struct Release {
    std::string published; // publication time as the site prints it
    std::string link;      // detail page, relative to the site's base address
    std::string title;     // Split: the title, cleaned
    std::string year;      // Split: four to eight digits
    std::string quality;   // Split: the quality tag as matched
    std::string tracks;    // Split: the track and subtitle tags as matched
    std::string name;      // WholeName: the whole release name (the link's text, line break and
                           // indentation around it left out)
    std::string size;      // as the site prints it
    bool operator==(const Release&) const = default;
};

struct ListPage {
    ReleaseView view = ReleaseView::Split;
    std::vector<Release> releases; // in page order
    // Rows of the page could not be read: unreadRows > 0, or budgetSpent.
    bool incomplete = false;
    // The page holds more than kMaxRowsPerPage rows; those after the first kMaxRowsPerPage are not read.
    bool capped = false;
    // Rows given up: matching one ran into its step limit, or it ran on past the longest row read.
    int unreadRows = 0;
    // The page's budget of matching steps ran out: the rest of the page was not read.
    bool budgetSpent = false;
};

// Which engine matches the rows: the JIT where the system allows it, or the interpreter alone (what
// runs where the JIT is unavailable; the limits hold for both).
enum class MatchEngine { Jit, Interpreter };

ListPage parseListPage(std::string_view page, ReleaseView view);
ListPage parseListPage(std::string_view page, ReleaseView view, MatchEngine engine);

} // namespace pianta
