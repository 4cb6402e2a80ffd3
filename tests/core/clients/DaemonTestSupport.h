#pragma once
// What the daemon tests share besides the daemons themselves.

#include "core/clients/DownloadClient.h"
#include "support/ClientDaemons.h"
#include "support/LocalServer.h"

#include <gtest/gtest.h>

#include <vector>

// Skips the test off CI, fails it on CI, when program is not installed; the daemon tests install
// nothing themselves (scripts/install-deps.sh does).
#define PIANTA_REQUIRE_PROGRAM(program)                                                                      \
    do {                                                                                                     \
        if (::pianta::test::programPath(program).isEmpty()) {                                                \
            if (::pianta::test::onCi()) FAIL() << program << " is not installed (scripts/install-deps.sh)";  \
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";            \
        }                                                                                                    \
    } while (false)

namespace pianta::test {

// The status of each link of a push, in order.
inline std::vector<AddStatus> StatusesOf(const AddReport& report) {
    std::vector<AddStatus> statuses;
    for (const LinkOutcome& outcome : report.links)
        statuses.push_back(outcome.status);
    return statuses;
}

// A site on 127.0.0.1 that serves made-up .torrent files, as a release's torrent address does.
class TorrentSite {
  public:
    // The address of a made-up torrent served from now on.
    std::string Serve(const MadeUpTorrent& torrent) {
        const std::string path = "/down/" + torrent.infoHash + ".torrent";
        server_.routes().Get(path, [bytes = torrent.bytes](const httplib::Request&, httplib::Response& res) {
            res.set_header("Connection", "close");
            res.set_content(bytes, "application/x-bittorrent");
        });
        if (!started_) started_ = server_.Start();
        return server_.Url(path);
    }

  private:
    LocalServer server_;
    bool started_ = false;
};

} // namespace pianta::test
