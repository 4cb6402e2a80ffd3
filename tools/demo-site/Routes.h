#pragma once
// What the route handlers share: the site's options, the stop signal, and the response helpers.
// Internal to the demo site (includes httplib).

#include "StopSignal.h"

#include <httplib.h>

#include <string>
#include <string_view>

namespace pianta::demo {

struct RouteContext {
    bool gbk = false;                 // HTML pages encoded GBK and declared so
    const StopSignal* stop = nullptr; // raised when the site stops
};

// "gbk" or "utf-8", as the pages declare it.
std::string_view PageCharset(const RouteContext& context);

// Sends a UTF-8 page in the site's encoding with its Content-Type.
void SendHtml(httplib::Response& res, const std::string& utf8Html, const RouteContext& context,
              int status = 200);
// The page bytes as they go out (GBK-encoded when the site serves GBK).
std::string EncodedPage(const std::string& utf8Html, const RouteContext& context);
std::string HtmlContentType(const RouteContext& context);

void SendNotFound(httplib::Response& res, const RouteContext& context);

// "http://HOST/" from the request's Host header. A Host that is not a plain host name or address
// with an optional port is not echoed into pages; the address the request came in on is used then.
std::string RequestBaseUrl(const httplib::Request& req);

void AddCatalogueRoutes(httplib::Server& server, const RouteContext& context);
void AddFaultRoutes(httplib::Server& server, const RouteContext& context);

} // namespace pianta::demo
