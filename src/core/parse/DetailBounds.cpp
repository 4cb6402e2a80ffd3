/*
 * Cuts the three links of a detail page to a bounded length and adds up the bytes a result takes.
 */
#include "core/parse/DetailBounds.h"

#include "core/system/OpenableAddress.h"

namespace pianta {
namespace {

void bound(std::string& link) {
    if (link.size() <= kLongestLink) return;
    link.resize(kLongestLink + 1);
    // resize keeps the old capacity, so a cut link could otherwise go on holding its full length.
    link.shrink_to_fit();
}

} // namespace

DetailLinks boundedDetailLinks(DetailLinks links) {
    bound(links.torrentLink);
    bound(links.magnetLink);
    bound(links.posterUrl);
    return links;
}

std::size_t detailResultBytes(std::string_view address, const DetailLinks& links) {
    return address.size() + links.torrentLink.size() + links.magnetLink.size() + links.posterUrl.size();
}

} // namespace pianta
