/*
 * Builds what the route handlers share: pages in the site's charset, release lookups and base
 * addresses. Pages are composed in UTF-8 and turned into GBK at the last step, in EncodedPage; the
 * same RouteContext picks the charset named in the header, so bytes and label agree. Lookups treat
 * a null growth as a fixed catalogue.
 */
#include "Routes.h"

#include "CatalogueGrowth.h"
#include "SiteText.h"

namespace pianta::demo {
namespace {

// Longest Host header value echoed into a page (a DNS name is at most 253 characters, plus a port).
constexpr std::size_t kMaxHostLength = 260;

// Checks characters, not shape: the colon admits a port and the brackets an IPv6 literal such as
// [::1]:8080, while quotes, angle brackets, slashes and spaces fail.
bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > kMaxHostLength) return false;
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!allowed) return false;
    }
    return true;
}

} // namespace

std::string_view PageCharset(const RouteContext& context) {
    return context.gbk ? "gbk" : "utf-8";
}

std::string HtmlContentType(const RouteContext& context) {
    return "text/html; charset=" + std::string(PageCharset(context));
}

std::string EncodedPage(const std::string& utf8Html, const RouteContext& context) {
    return context.gbk ? ToGbkPage(utf8Html) : utf8Html;
}

void SendHtml(httplib::Response& res, const std::string& utf8Html, const RouteContext& context, int status) {
    res.status = status;
    res.set_content(EncodedPage(utf8Html, context), HtmlContentType(context).c_str());
}

void SendNotFound(httplib::Response& res, const RouteContext& context) {
    const std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head><meta http-equiv=\"Content-Type\" "
                             "content=\"text/html; charset=" +
                             std::string(PageCharset(context)) +
                             "\" /><title>404 Not Found</title></head>\r\n"
                             "<body><h1>404 Not Found</h1><p>页面不存在。</p></body>\r\n</html>";
    SendHtml(res, page, context, 404);
}

std::shared_ptr<const std::vector<Release>> AddedReleases(const RouteContext& context) {
    // One shared empty list, made on first use, so a fixed catalogue yields a list and not null.
    static const auto none = std::make_shared<const std::vector<Release>>();
    return context.growth == nullptr ? none : context.growth->Releases();
}

std::optional<Release> FindRelease(const RouteContext& context, std::string_view hash) {
    // The fixed catalogue is searched first and wins over an added release with the same hash.
    if (const Release* release = Catalogue::Instance().FindByHash(hash)) return *release;
    if (context.growth == nullptr) return std::nullopt;
    return context.growth->FindByHash(hash);
}

std::string RequestBaseUrl(const httplib::Request& req) {
    std::string host = req.get_header_value("Host");
    // A missing Host header reads as empty and ends up here too.
    if (!IsPlainHost(host)) host = req.local_addr + ":" + std::to_string(req.local_port);
    return "http://" + host + "/";
}

} // namespace pianta::demo
