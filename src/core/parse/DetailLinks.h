#pragma once
// The torrent link, magnet link and poster address of a release's detail page.

#include <string>
#include <string_view>

namespace pianta {

extern const std::string_view kDetailPattern;

struct DetailLinks {
    std::string torrentLink; // siteBaseUrl followed by the download link
    std::string magnetLink;  // cut before its first "&tr=" (trackers dropped)
    std::string posterUrl;   // as the page gives it
};

// The last complete match wins; a page without one gives three empty texts.
DetailLinks extractDetailLinks(std::string_view page, std::string_view siteBaseUrl);

} // namespace pianta
