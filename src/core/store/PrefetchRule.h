#pragma once
// Which page of a listing to fetch ahead, so that 下一页 shows at once.
//
// How the window uses it: after a list page shows, and while the prefetch setting is on, fetch
// SiteAddresses::page(first page, pageToPrefetch(...)) in the background into the PageCache; cancel it
// when the user leaves the listing.

#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// The page after currentPage (as the site marks it) while it is within pageCount (as the pager shows
// it); nullopt on the last page and for a listing without a pager (count "0").
std::optional<std::string> pageToPrefetch(std::string_view currentPage, std::string_view pageCount);

} // namespace pianta
