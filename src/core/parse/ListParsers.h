#pragma once
// The two list-page parsers. Each works in two stages so that a caller can write rows one at a time
// and read the translation switch per row: MatchXRows cleans a copy of the page and matches it (the
// result owns its matches), XRowAt forms the row for one match. ParseXList does both for a whole page.

#include "core/parse/Pattern.h"
#include "core/parse/ResourceRow.h"

#include <string>
#include <string_view>
#include <vector>

namespace pianta {

// The row patterns, as the site's markup requires them.
extern const std::string_view kDefaultRowPattern;
extern const std::string_view kNormalRowPattern;

struct ParsedList {
    std::vector<ResourceRow> rows;
    std::string rowCountText; // the number of matches, decimal
    bool hitLimit = false;    // the page drove the matcher into its limit; rows before it are kept
};

MatchSet matchDefaultRows(std::string_view page);
ResourceRow defaultRowAt(const MatchSet& matches, int i, bool translate);
ParsedList parseDefaultList(std::string_view page, bool translate);

MatchSet matchNormalRows(std::string_view page);
ResourceRow normalRowAt(const MatchSet& matches, int i, bool translate);
ParsedList parseNormalList(std::string_view page, bool translate);

} // namespace pianta
