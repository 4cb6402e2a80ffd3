#pragma once
// The torrent link, magnet link and poster address of a release's detail page.

#include "core/site/SiteAddresses.h"

#include <string>
#include <string_view>

namespace pianta {

extern const std::string_view kDetailPattern;

struct DetailLinks {
    std::string torrentLink; // the download link, made absolute by the site's addresses
    std::string magnetLink;  // cut before its first "&tr=" (trackers dropped)
    std::string posterUrl;   // as the page gives it
    bool found = false;      // the page held them; false: it is no detail page this program can read
};

// The last complete match wins; a page without one gives three empty texts and found false.
DetailLinks extractDetailLinks(std::string_view page, const SiteAddresses& site);

} // namespace pianta
