#pragma once
// What the download-client tests send and how they look at a client: made-up magnet links and torrents,
// a bounded wait, a JSON call. Portable: the tests under Wine use them too.

#include "core/net/HttpClient.h"

#include <functional>
#include <string>
#include <vector>

namespace pianta::test {

// A magnet link of a made-up info-hash (number n of a test), with a display name and no tracker.
std::string madeUpMagnet(int n, const std::string& salt);
std::string infoHashOf(int n, const std::string& salt);

// A .torrent file of one made-up 16 KiB file (no tracker), and its info-hash in hex.
struct MadeUpTorrent {
    std::string bytes;
    std::string infoHash;
};
MadeUpTorrent madeUpTorrent(int n, const std::string& salt);

// Whether a Transmission torrent's status is that of one added paused: stopped (0), or waiting for (1) or
// in (2) the check of its files, which the daemon may queue on an add; not downloading (3, 4) or
// seeding (5, 6).
constexpr bool isPausedTransmissionStatus(int status) {
    return status >= 0 && status <= 2;
}

// Polls ready() until it holds, within a bound (a client adds a fetched torrent a moment later).
bool eventually(const std::function<bool()>& ready);

// POSTs body to url as JSON.
HttpResponse postJson(const std::string& url, const std::string& body,
                      const std::vector<std::string>& headers = {}, const std::string& cookie = {});

} // namespace pianta::test
