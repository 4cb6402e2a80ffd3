#pragma once
// What the route handlers share: the site's options, the stop signal, and the response helpers.
// Internal to the demo site (includes httplib).

#include "Catalogue.h"
#include "StopSignal.h"

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo {

class CatalogueGrowth;

struct RouteContext {
    bool gbk = false;                  // HTML pages encoded GBK and declared so
    const StopSignal* stop = nullptr;  // raised when the site stops
    CatalogueGrowth* growth = nullptr; // the releases added since the start; null: the catalogue is fixed
};

// The releases added so far, newest first (none when the catalogue is fixed).
std::shared_ptr<const std::vector<Release>> AddedReleases(const RouteContext& context);
// The release with that hash, of the catalogue or added to it.
std::optional<Release> FindRelease(const RouteContext& context, std::string_view hash);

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
// POST _demo/add, when the catalogue can grow.
void AddGrowthRoutes(httplib::Server& server, const RouteContext& context);

} // namespace pianta::demo
