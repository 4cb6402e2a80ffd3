#pragma once
// The local resource site: a real HTTP server on 127.0.0.1 serving a fixed, generated catalogue in
// the markup of the movie-release site the program browses. Tests start it in-process on port 0; the
// demo-site program serves it for a demonstration.
//
// Catalogue routes (HTML in UTF-8, or GBK with DemoSiteOptions::gbk; lines end in CR LF):
//   index.php?sort_id=N[&page=P]  category listing, N = 1..11, 50 releases a page
//   index.php? / index.php / "/"  newest releases of all categories; pages as index.php?&page=P
//   search.php?keyword=K[&page=P] releases whose name holds K (UTF-8, percent-encoded; ASCII letters
//                                 without regard to case), each hit wrapped in <span class="keyword">
//   show.php?hash=H               detail page: torrent link, magnet link with trackers, poster
//   down.php?hash=H               bencoded torrent (application/x-bittorrent)
//   poster/H.png                  300x425 PNG poster
//   Logo/logo_560x260.png         560x260 PNG logo
//   anything else                 404 with a small HTML body
//
// Fault routes, for the reliability tests of the program's client and parsers:
//   | route                              | answer                                                      |
//   |------------------------------------|-------------------------------------------------------------|
//   | fault/slow?ms=N                    | the first page of category 3 after N ms (default 1000, at   |
//   |                                    | most 120000; cut short when the site stops)                 |
//   | fault/close-mid-body               | announces the Content-Length of a list page, sends half of  |
//   |                                    | it and closes the connection                                |
//   | fault/status?code=C                | a list page (50 proper rows) with status C (400..599; other |
//   |                                    | values give 500)                                            |
//   | fault/redirect-loop                | 302 to itself, for ever                                     |
//   | fault/redirect?to=URL              | 302 to URL as given, any scheme (file:, javascript:, ...);  |
//   |                                    | 400 when URL is empty or holds control characters           |
//   | fault/huge?mb=N                    | N MiB (default 8, at most 1024) of list rows, streamed from |
//   |                                    | one 64 KiB block, never held in memory                      |
//   | fault/regex-bomb                   | ~2 MiB list page: 3 proper rows, then rows on which both    |
//   |                                    | row patterns run into their step limits until the page's    |
//   |                                    | matching budget runs out (both views: 3 rows, incomplete)   |
//   | fault/gbk-invalid                  | GBK list page (10 rows) with invalid byte sequences in the  |
//   |                                    | names of rows 2, 5 and 8 and a lead byte cut off at the end |
//   | fault/poster-not-image             | detail page whose poster is fault/not-image.png             |
//   | fault/not-image.png                | 4096 pseudo-random bytes served as image/png                |
//   | fault/detail-scheme?kind=K         | detail page whose magnet link and poster address are        |
//   |                                    | file:///etc/passwd (K=file), javascript:alert(1)            |
//   |                                    | (K=javascript), /etc/passwd (K=path) or a magnet link with  |
//   |                                    | CR and a command after it (K=newline); 400 for other K     |
//   | fault/odd-links                    | list page of 8 releases of category 3: the first with its   |
//   |                                    | own detail link, then links to a missing detail page, to    |
//   |                                    | detail-scheme for file, javascript and path, to             |
//   |                                    | poster-not-image, an empty link, and to detail-scheme for   |
//   |                                    | newline                                                     |
//   | fault/odd-layout                   | list page of 10 releases of category 3; the names of rows 3 |
//   |                                    | and 7 follow CR LF and four spaces, and LF and eight spaces |
//   | fault/long-magnets?rows=N&bytes=B  | list page of N rows (default 50, at most 10,000), each      |
//   |                                    | linking to fault/long-magnet?id=I&bytes=B                   |
//   | fault/long-magnet?id=I&bytes=B     | detail page whose magnet link (before its trackers) is B    |
//   |                                    | bytes long (default 80,000, at most 8 MiB), named after I   |
//
// A catalogue that grows (DemoSiteOptions::growable or growEvery; CatalogueGrowth.h): releases added
// since the start come first in their listings, and a route only tests use adds them:
//   POST _demo/add[?category=N][&keyword=K][&count=C]   C releases (default 1, at most 100) of category
//                                 N, named for K; 200 with "HASH<TAB>N<TAB>NAME" a line, newest last;
//                                 400 for a target or count refused, 409 past 10,000 added, 405 for GET
// Without it the route does not exist (404) and every page is as the fixed catalogue makes it.

#include "CatalogueGrowth.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pianta::demo {

struct DemoSiteOptions {
    int port = 0;     // 0: any free port
    int delayMs = 0;  // wait before every response
    bool gbk = false; // HTML pages encoded GBK and declared charset=gbk (meta tag and Content-Type)
    // The catalogue grows: AddReleases and POST _demo/add add releases, and with growEvery above zero
    // one more arrives in growInto every growEvery, counted on clock from the site's construction.
    bool growable = false; // implied by growEvery
    std::chrono::milliseconds growEvery{0};
    GrowthTarget growInto{};
    SteadyClock clock{}; // empty: the steady clock
};

class DemoSite {
  public:
    explicit DemoSite(DemoSiteOptions options = {});
    ~DemoSite(); // stops the site
    DemoSite(const DemoSite&) = delete;
    DemoSite& operator=(const DemoSite&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; false when the port cannot be bound, the site
    // is already running or its growth target is not one the site has.
    bool Start();
    // Ends waiting answers at once, stops serving and joins the thread. Safe to call twice.
    void Stop();
    bool Running() const;

    int Port() const;            // the bound port; 0 when not running
    std::string BaseUrl() const; // "http://127.0.0.1:PORT/"

    // The request targets received (path and query exactly as sent, e.g. "/index.php?sort_id=3"),
    // oldest first. Recorded before the answer is made, so a client that has its answer finds its
    // request here. The oldest entries give way beyond kRequestLogLimit.
    static constexpr std::size_t kRequestLogLimit = 10'000;
    std::vector<std::string> RequestLog() const;
    // Clears the log and the connections counted.
    void ClearRequestLog();
    // The connections that carried a request since the start or the last ClearRequestLog().
    std::size_t ConnectionCount() const;
    // Waits until the log holds at least count entries; false when timeout passes first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

    // Adds count releases to target, as POST _demo/add does; refused when the site does not grow.
    Added AddReleases(const GrowthTarget& target, int count = 1);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pianta::demo
