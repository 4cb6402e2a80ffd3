#pragma once
// Where the site's pages and pictures come from: the site itself, over HTTP (HttpPageSource), in the
// program; pages held in memory, failing or stalling as a test says, in the tests. Everything that
// loads from the site (the lists, the pages fetched ahead, detail pages, posters, the watch list and
// the download-client push after it) asks one of these, so that none of it needs a server to be tested.

#include "core/net/PageFetch.h"

#include <stop_token>
#include <string>

namespace pianta {

// A picture's bytes as they came.
struct FetchedBytes {
    std::string bytes;      // "" on any failure
    std::string failure;    // why none came, in words for the user; "" when they came
    bool truncated = false; // cut at HttpLimits::kMaxBodyBytes: bytes is their start only
};

class PageSource {
  public:
    virtual ~PageSource() = default;

    // The page at address (a list or detail page), decoded to UTF-8 as fetchPage gives it. Blocks; called
    // from worker threads, several at once. A stop request on stop ends it early (any answer is dropped).
    virtual FetchedPage page(const std::string& address, std::stop_token stop) = 0;
    // The bytes of the picture at address (a poster), as they came. As page() otherwise.
    virtual FetchedBytes picture(const std::string& address, std::stop_token stop) = 0;
};

} // namespace pianta
