#pragma once
// What the lists show of a release: the tags translated into Chinese or tidied, and the cells of a
// row in the column order of each list.

#include "core/parse/ListParsers.h"

#include <string>
#include <string_view>
#include <vector>

namespace pianta {

// Translation replaces whole tokens only (WholeTokens.h).
// The quality tag: translated, or as matched.
std::string qualityCell(std::string_view quality, bool translate);
// The track and subtitle tags: translated, or tidied.
std::string tracksCell(std::string_view tracks, bool translate);
// The whole name: its tags translated wherever they stand (a title word that is a tag, too), or as
// matched.
std::string nameCell(std::string_view name, bool translate);

// The cells of one row in list-column order: number, published, year, title, quality, tracks, size,
// link for a split list; number, published, name, size, link for a whole-name list. number counts
// from 1.
std::vector<std::string> releaseCells(const Release& release, int number, ReleaseView view, bool translate);
// Every row of a page.
std::vector<std::vector<std::string>> pageCells(const ListPage& page, bool translate);

} // namespace pianta
