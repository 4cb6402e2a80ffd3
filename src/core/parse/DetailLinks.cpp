/*
 * Turns the last match in a detail page into links, completing only the torrent link through site;
 * without a match, found stays unset.
 */
#include "core/parse/DetailLinks.h"

#include "core/parse/DetailScan.h"

namespace pianta {

// The magnet group ends before the first "&tr=", so what follows is left out.
const std::string_view kDetailPattern =
    R"re(<a id="download" href="(.*?)">点击此处下载种子</a[\s\S]*?id="magnet" href="(.*?)&tr=[\s\S]*?<div class="intro"[\s|\S]*?img.*?src="(.*?)".*?/>)re";

DetailLinks extractDetailLinks(std::string_view page, const SiteAddresses& site) {
    LastMatch last = lastDetailMatch(page);
    DetailLinks links;
    if (last.found) {
        links.torrentLink = site.torrent(last.groups[0]);
        links.magnetLink = std::move(last.groups[1]);
        links.posterUrl = std::move(last.groups[2]);
        links.found = true;
    }
    return links;
}

} // namespace pianta
