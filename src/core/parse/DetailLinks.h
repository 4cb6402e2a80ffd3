#pragma once
// The torrent link, magnet link and poster address of a release's detail page.

#include "core/site/SiteAddresses.h"

#include <string>
#include <string_view>

namespace pianta {

// What a detail page's links are read by: the last match of this pattern (read in one pass by
// lastDetailMatch, DetailScan.h).
extern const std::string_view kDetailPattern;

struct DetailLinks {
    std::string torrentLink; // the download link, made absolute by the site's addresses
    std::string magnetLink;  // cut before its first "&tr=" (trackers dropped)
    std::string posterUrl;   // as the page gives it
    bool found = false;      // the page held them; false: it is no detail page this program can read
};

// The match that starts last wins (a stray download link higher up gives way to the page's own, even
// where its match would run on over it); a page without one gives three empty texts and found false.
// Any page up to the body cap is read whole, in time linear in its length.
DetailLinks extractDetailLinks(std::string_view page, const SiteAddresses& site);

} // namespace pianta
