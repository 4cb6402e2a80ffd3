#include "browse/listing/ShownListing.h"

namespace pianta {

Listing storedListing(const ShownListing& shown) {
    if (shown.kind == ListingKind::Search) return Listing::search(shown.keyword);
    return Listing::category(shown.category);
}

} // namespace pianta
