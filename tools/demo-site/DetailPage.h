#pragma once
// A release's detail page (torrent link, magnet link with trackers, intro block with the poster) and
// its fake torrent file.

#include "Catalogue.h"

#include <string>
#include <string_view>

namespace pianta::demo {

// The three addresses a detail page carries, written into it as they are.
struct DetailAddresses {
    std::string download; // href of <a id="download">, relative to the site
    std::string magnet;   // href of <a id="magnet">, trackers included ("&tr=" raw, as the site writes it)
    std::string poster;   // src of the intro image, absolute
};

// The tracker part appended to every magnet link ("&tr=..." several times).
std::string_view MagnetTrackers();

// "magnet:?xt=urn:btih:<40 hex>&dn=<name>" followed by MagnetTrackers().
std::string MagnetLink(const Release& release);

// The addresses of a catalogue release; baseUrl ends in "/".
DetailAddresses StandardAddresses(const Release& release, std::string_view baseUrl);

std::string DetailPageHtml(const Release& release, const DetailAddresses& addresses,
                           std::string_view charset);

// A small, well-formed bencoded torrent describing the release (its piece hashes are made up).
std::string TorrentFile(const Release& release);

} // namespace pianta::demo
