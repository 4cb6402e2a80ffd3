#pragma once
// The listing the paging buttons page through, as the browse controller keeps it, and the listing as
// the user chooses one (a category's, a search's).

#include "core/parse/PagerText.h"
#include "core/rules/PagingRules.h"
#include "core/store/Listing.h"

#include <optional>
#include <string>

namespace pianta {

// A listing to open: a category's or a keyword's, by the address of its first page.
struct ListingChoice {
    ListingKind kind = ListingKind::Category;
    std::string firstPage;
    int category = -1;   // the category's entry, for a category listing
    std::string keyword; // the keyword searched, UTF-8, for a search listing
};

struct ShownListing {
    std::optional<ListingKind> kind;        // none before the first category or search
    std::string firstPage;                  // its address
    int category = -1;                      // the category's entry, for a category listing
    std::string keyword;                    // the keyword searched, UTF-8, for a search listing
    std::string pageCount = "0";            // as its first page's pager gives it; "0" without a pager
    std::optional<std::string> currentPage; // as the page on show marks it
    PagingButtons buttons;
};

// The listing on show as the store keys it.
Listing storedListing(const ShownListing& shown);

} // namespace pianta
