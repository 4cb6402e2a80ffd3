#pragma once
// The links a download client is sent: a magnet link, or the http(s) address of a .torrent file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// The longest link sent. A magnet link with a dozen trackers is under 2 KiB; anything far longer is no
// link a release page gives.
inline constexpr std::size_t kMaxLinkBytes = 8 * 1024;

enum class LinkKind { Magnet, TorrentAddress };

// The kind of a link that may be sent, or why not (a text of ClientTexts.h) in problem.
struct LinkCheck {
    std::optional<LinkKind> kind;
    const char* problem = nullptr;
};
// A magnet link ("magnet:?" in any case) or an http or https address, without control characters or
// blanks, at most kMaxLinkBytes long.
LinkCheck checkLink(std::string_view link);

// The BitTorrent v1 info-hash of a magnet link (its xt=urn:btih: parameter, 40 hex digits or 32 base32
// letters), as 40 lower-case hex digits; nullopt when it has none.
std::optional<std::string> magnetInfoHash(std::string_view link);

} // namespace pianta
