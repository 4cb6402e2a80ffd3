#pragma once
// One blocking HTTP GET on libcurl, bounded in time and size. Safe to call from any thread.

#include <cstddef>
#include <stop_token>
#include <string>

namespace pianta {

class ConnectionPool;

// Limits of every request, with their reasons.
struct HttpLimits {
    // A site that does not answer within this time is down for the user's purposes.
    static constexpr long kConnectTimeoutSeconds = 10;
    // No page or image is worth a longer wait; the window waits on it.
    static constexpr long kRequestTimeoutSeconds = 30;
    // Redirects followed; more means a loop or a misconfigured mirror.
    static constexpr long kMaxRedirects = 5;
    // The largest body kept. A list page is well under 1 MiB; a longer body is cut here so that a
    // hostile or broken server cannot fill memory.
    static constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;
    // The most a transfer may send besides bodies: status lines, headers and trailers of all its
    // responses together. A real response sends a few KiB; libcurl keeps every header line it is
    // sent, so a server that never stops sending them would fill memory.
    static constexpr std::size_t kMaxHeaderBytes = 256u * 1024u;
};

struct HttpResponse {
    bool ok = false;         // a complete response with a 2xx status arrived
    long status = 0;         // HTTP status, 0 when none arrived
    std::string body;        // raw bytes (for ok and for error statuses), at most kMaxBodyBytes
    bool truncated = false;  // the body was cut at kMaxBodyBytes
    std::string contentType; // the Content-Type header of the final response
    std::string failure;     // why ok is false, in words for the user ("" when ok; texts in FetchTexts.h)
};

// GETs url with no added header and no credentials. Only http and https are fetched (redirects too);
// any other scheme fails at once. The proxy environment variables apply as libcurl reads them.
// No compressed body is asked for; one sent all the same fails the request, as do headers and trailers
// past kMaxHeaderBytes. A stop request on stop ends the transfer within about a tenth of a second
// (failure fetchText::kCancelled). With a pool, the request goes out on a connection kept from an
// earlier one where it can, and leaves its own for the next.
HttpResponse httpGet(const std::string& url, std::stop_token stop = {}, ConnectionPool* pool = nullptr);

} // namespace pianta
