#pragma once
// One page of the resource site as UTF-8 text.

#include "core/net/HttpClient.h"

#include <stop_token>
#include <string>

namespace pianta {

struct FetchedPage {
    std::string text;       // the body decoded to UTF-8; "" on any failure
    std::string failure;    // why no page came, in words for the user; "" when it came
    bool truncated = false; // the body was cut at HttpLimits::kMaxBodyBytes: text is its start only
                            // (fetchText::kPageCut says so to the user)
};

// GETs url (http or https) and decodes the body by its declared charset. No answer, a time-out, a
// broken transfer or an HTTP error status give the empty text and the reason; an error page's body is
// never taken for the page. A body longer than the cap gives its start, marked truncated. Blocks; any
// thread. A stop request ends it early. pool, limits: as httpGet takes them.
FetchedPage fetchPage(const std::string& url, std::stop_token stop = {}, ConnectionPool* pool = nullptr,
                      const RequestLimits& limits = {});

} // namespace pianta
