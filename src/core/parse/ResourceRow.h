#pragma once
// One release of a list page, as the result lists show it, and the lists' column orders.

#include <string>
#include <vector>

namespace pianta {

struct ResourceRow {
    std::string number;    // position on the page, from 1
    std::string published; // publication time as the site prints it
    std::string year;      // default view only
    std::string title;     // default view only
    std::string quality;   // default view only
    std::string tracks;    // default view only
    std::string info;      // normal view only: the whole release name
    std::string size;
    std::string link;      // detail-page address relative to the site's base address
};

enum class DefaultColumn { Number, Published, Year, Title, Quality, Tracks, Size, Link, Count };
enum class NormalColumn { Number, Published, Info, Size, Link, Count };

// The row's cells in the column order of the default list (8 cells) or the normal list (5 cells).
std::vector<std::string> defaultListCells(const ResourceRow& row);
std::vector<std::string> normalListCells(const ResourceRow& row);

} // namespace pianta
