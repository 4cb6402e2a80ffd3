// The catalogue's routes: listings, search, detail pages, torrents, posters and the logo.

#include "Artwork.h"
#include "Catalogue.h"
#include "DetailPage.h"
#include "ListPage.h"
#include "Routes.h"
#include "SiteText.h"

#include <charconv>

namespace pianta::demo {
namespace {

int PageParam(const httplib::Request& req) {
    // get_param_value gives an empty string for a missing parameter, so a request without "page"
    // passes empty text on to ParsePageNumber.
    return ParsePageNumber(req.get_param_value("page"), 1);
}

// The category number of "sort_id", or 0 when it is no number.
int SortIdParam(const httplib::Request& req) {
    const std::string text = req.get_param_value("sort_id");
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number counts only when from_chars uses up the whole text: "3" gives 3, while "3x", an
    // empty value and a number too large for int all give 0, which no category has.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : 0;
}

void SendPng(httplib::Response& res, const std::string& bytes) {
    res.set_content(bytes, "image/png");
}

} // namespace

void AddCatalogueRoutes(httplib::Server& server, const RouteContext& context) {
    // The home page is the newest releases, as on the real site.
    const auto listing = [context](const httplib::Request& req, httplib::Response& res) {
        const auto added = AddedReleases(context);
        if (!req.has_param("sort_id"))
            return SendHtml(res, NewestListingPage(PageParam(req), PageCharset(context), *added), context);
        const CategoryInfo* category = FindCategory(SortIdParam(req));
        if (category == nullptr) return SendNotFound(res, context);
        SendHtml(res, CategoryListingPage(*category, PageParam(req), PageCharset(context), *added), context);
    };
    server.Get("/", listing);
    server.Get("/index.php", listing);

    server.Get("/search.php", [context](const httplib::Request& req, httplib::Response& res) {
        SendHtml(res,
                 SearchListingPage(req.get_param_value("keyword"), PageParam(req), PageCharset(context),
                                   *AddedReleases(context)),
                 context);
    });

    server.Get("/show.php", [context](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Release> release = FindRelease(context, req.get_param_value("hash"));
        if (!release) return SendNotFound(res, context);
        SendHtml(
            res,
            DetailPageHtml(*release, StandardAddresses(*release, RequestBaseUrl(req)), PageCharset(context)),
            context);
    });

    server.Get("/down.php", [context](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Release> release = FindRelease(context, req.get_param_value("hash"));
        if (!release) return SendNotFound(res, context);
        res.set_header("Content-Disposition", "attachment; filename=\"" + release->Hash() + ".torrent\"");
        res.set_content(TorrentFile(*release), "application/x-bittorrent");
    });

    server.Get(R"(/poster/([0-9A-Fa-f]{8})\.png)",
               [context](const httplib::Request& req, httplib::Response& res) {
                   const std::optional<Release> release = FindRelease(context, req.matches[1].str());
                   if (!release) return SendNotFound(res, context);
                   SendPng(res, PosterPng(release->id));
               });

    server.Get("/Logo/logo_560x260.png", [](const httplib::Request&, httplib::Response& res) {
        static const std::string logo = LogoPng();
        SendPng(res, logo);
    });
}

} // namespace pianta::demo
