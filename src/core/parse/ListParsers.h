#pragma once
// The two list-page parsers. A page is cleaned (a copy), matched with the row pattern of its layout,
// and every match becomes one Release holding the texts as the page gives them; translation is a
// matter of display (ReleaseCells.h), so that a list can switch it without parsing again.

#include "core/parse/ListLayout.h"
#include "core/parse/Pattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace pianta {

// The row patterns, as the site's markup requires them.
extern const std::string_view kDefaultRowPattern;
extern const std::string_view kNormalRowPattern;

// One release of a list page, before any translation.
struct Release {
    std::string published; // publication time as the site prints it
    std::string link;      // detail page, relative to the site's base address
    std::string title;     // Split: the title, cleaned
    std::string year;      // Split: four to eight digits
    std::string quality;   // Split: the quality tag as matched
    std::string tracks;    // Split: the track and subtitle tags as matched
    std::string name;      // WholeName: the whole release name as matched
    std::string size;      // as the site prints it
};

struct ListPage {
    ListLayout layout = ListLayout::Split;
    std::vector<Release> releases; // in page order
    // The matcher hit one of its limits: rows after that point could not be read.
    bool incomplete = false;
};

ListPage parseListPage(std::string_view page, ListLayout layout);

} // namespace pianta
