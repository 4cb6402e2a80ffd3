#pragma once
// One blocking HTTP request on libcurl, bounded in time and size: a GET of a page or an image, or a call
// of a download client's API (any method, headers, a body, basic authentication, a cookie). Safe to
// call from any thread.

#include <chrono>
#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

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

// How long a request may take: HttpLimits' time-outs unless the caller gives its own (a test of a
// stalled site gives a short one rather than wait half a minute).
struct RequestLimits {
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(HttpLimits::kConnectTimeoutSeconds);
    std::chrono::milliseconds requestTimeout = std::chrono::seconds(HttpLimits::kRequestTimeoutSeconds);
};

// One header of a response, as sent (the name in its own case, the value without the blanks around it).
struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpResponse {
    bool ok = false;         // a complete response with a 2xx status arrived
    bool arrived = false;    // a complete response arrived, of any status
    long status = 0;         // HTTP status, 0 when none arrived
    std::string body;        // raw bytes (for ok and for error statuses), at most kMaxBodyBytes
    bool truncated = false;  // the body was cut at kMaxBodyBytes
    std::string contentType; // the Content-Type header of the final response
    std::string failure;     // why ok is false, in words for the user ("" when ok; texts in FetchTexts.h)
    std::vector<HttpHeader> headers; // the headers of the final response, in the order sent

    // The value of the first header called name (in any case); "" when there is none.
    std::string header(std::string_view name) const;
};

// GETs url with no added header and no credentials. Only http and https are fetched (redirects too);
// any other scheme fails at once. The proxy environment variables apply as libcurl reads them.
// No compressed body is asked for; one sent all the same fails the request, as do headers and trailers
// past kMaxHeaderBytes. A stop request on stop ends the transfer within about a tenth of a second
// (failure fetchText::kCancelled). With a pool, the request goes out on a connection kept from an
// earlier one where it can, and leaves its own for the next. limits: the time-outs.
HttpResponse httpGet(const std::string& url, std::stop_token stop = {}, ConnectionPool* pool = nullptr,
                     const RequestLimits& limits = {});

// A call of a program's HTTP API (a download client's).
struct HttpRequest {
    std::string method = "GET"; // GET, POST, ...; a body is sent with any other than GET
    std::string url;
    std::vector<std::string> headers; // "Name: value" lines added to the request
    std::string body;
    // Sent with basic authentication when either is given; never to another host (see httpSend).
    std::string userName;
    std::string password;
    std::string cookie; // "NAME=value; NAME2=value2", or ""
    // Asks for a gzip body and decodes it; the size limit holds for the decoded bytes.
    bool acceptGzip = false;
    // The longest reply taken; a longer one fails the request (fetchText::kReplyTooLong) instead of
    // being cut.
    std::size_t maxBodyBytes = HttpLimits::kMaxBodyBytes;
    RequestLimits limits;
};

// Sends request with the same limits as httpGet: only http and https, the time-outs, the header cap, no
// unasked compressed body. A redirect is followed (with the same method, body and credentials, at most
// kMaxRedirects) only to the same scheme, host and port; a redirect anywhere else fails
// (fetchText::kRedirectElsewhere) and nothing is sent there, so no password or cookie leaves for a host
// the user did not name. The reply of a status outside 2xx is kept, with failure "HTTP n".
HttpResponse httpSend(const HttpRequest& request, std::stop_token stop = {});

} // namespace pianta
