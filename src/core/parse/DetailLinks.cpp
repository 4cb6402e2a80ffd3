#include "core/parse/DetailLinks.h"

#include "core/parse/Pattern.h"

namespace pianta {

const std::string_view kDetailPattern =
    R"re(<a id="download" href="(.*?)">点击此处下载种子</a[\s\S]*?id="magnet" href="(.*?)&tr=[\s\S]*?<div class="intro"[\s|\S]*?img.*?src="(.*?)".*?/>)re";

DetailLinks extractDetailLinks(std::string_view page, const SiteAddresses& site) {
    static const auto pattern = Pattern::compile(kDetailPattern);
    const MatchSet matches = findAll(*pattern, std::string(page));
    DetailLinks links;
    if (const int last = matches.count(); last > 0) {
        links.torrentLink = site.torrent(matches.group(last, 1));
        links.magnetLink = std::string(matches.group(last, 2));
        links.posterUrl = std::string(matches.group(last, 3));
    }
    return links;
}

} // namespace pianta
