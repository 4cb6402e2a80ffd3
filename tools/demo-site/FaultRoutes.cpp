// The fault routes (see the table in DemoSite.h): answers that real sites and networks give now and
// then, for the reliability tests of the program's client and parsers.

#include "Artwork.h"
#include "Catalogue.h"
#include "DetailPage.h"
#include "FaultPages.h"
#include "ListPage.h"
#include "Routes.h"
#include "SiteText.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace pianta::demo {
namespace {

// The list page the slow, truncated and error answers carry.
constexpr int kFaultCategory = 3;
// fault/slow: the wait when none is given, and the longest one allowed (a test never needs more).
constexpr long long kDefaultSlowMs = 1'000;
constexpr long long kMaxSlowMs = 120'000;
// fault/huge: the size when none is given, and the largest size served.
constexpr long long kDefaultHugeMb = 8;
constexpr long long kMaxHugeMb = 1'024;
constexpr std::size_t kBytesPerMb = 1024 * 1024;
// fault/status: codes outside the error range are answered with this one.
constexpr int kDefaultFaultStatus = 500;
// fault/long-magnet(s): the magnet link's length when none is given (the 80 KB a hostile page gave),
// the longest served, and the rows of the list page (when none are given, and at most: the program's
// row cap).
constexpr long long kDefaultMagnetBytes = 80'000;
constexpr long long kMaxMagnetBytes = 8 * 1024 * 1024;
constexpr long long kDefaultLongMagnetRows = 50;
constexpr long long kMaxLongMagnetRows = 10'000;

long long NumberParam(const httplib::Request& req, const char* name, long long fallback, long long low,
                      long long high) {
    const std::string text = req.get_param_value(name);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return fallback;
    return std::clamp(value, low, high);
}

std::string FaultListPage(const RouteContext& context) {
    return CategoryListingPage(*FindCategory(kFaultCategory), 1, PageCharset(context));
}

const Release& FaultRelease() {
    const Catalogue& catalogue = Catalogue::Instance();
    return catalogue.All()[static_cast<std::size_t>(catalogue.InCategory(kFaultCategory).front())];
}

// A redirect target goes out in a header: control characters (CR LF above all) are refused.
bool IsHeaderSafe(std::string_view value) {
    return !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

void SendBadRequest(httplib::Response& res, std::string_view reason) {
    res.status = 400;
    res.set_content("400 Bad Request: " + std::string(reason) + "\n", "text/plain; charset=utf-8");
}

struct SchemeKind {
    std::string_view kind;
    std::string_view address; // used for the magnet link (trackers appended) and the poster
};
constexpr SchemeKind kSchemeKinds[] = {
    {"file", "file:///etc/passwd"},
    {"javascript", "javascript:alert(1)"},
    {"path", "/etc/passwd"},
    // A magnet link that runs a command when it is pasted into a terminal (the CR ends the line).
    {"newline", "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567\rrm -rf ~ #"},
};

void AddSlowAndBrokenAnswers(httplib::Server& server, const RouteContext& context) {
    server.Get("/fault/slow", [context](const httplib::Request& req, httplib::Response& res) {
        context.stop->WaitFor(
            std::chrono::milliseconds(NumberParam(req, "ms", kDefaultSlowMs, 0, kMaxSlowMs)));
        SendHtml(res, FaultListPage(context), context);
    });

    server.Get("/fault/close-mid-body", [context](const httplib::Request&, httplib::Response& res) {
        auto body = std::make_shared<const std::string>(EncodedPage(FaultListPage(context), context));
        res.set_content_provider(body->size(), HtmlContentType(context).c_str(),
                                 [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     const std::size_t half = body->size() / 2;
                                     if (offset >= half) return false; // drops the connection
                                     sink.write(body->data() + offset, half - offset);
                                     return true;
                                 });
    });

    server.Get("/fault/status", [context](const httplib::Request& req, httplib::Response& res) {
        const int code = static_cast<int>(NumberParam(req, "code", kDefaultFaultStatus, 0, 999));
        SendHtml(res, FaultListPage(context), context,
                 code >= 400 && code <= 599 ? code : kDefaultFaultStatus);
    });

    server.Get("/fault/huge", [context](const httplib::Request& req, httplib::Response& res) {
        const auto bytes =
            static_cast<std::size_t>(NumberParam(req, "mb", kDefaultHugeMb, 1, kMaxHugeMb)) * kBytesPerMb;
        res.set_content_provider(
            bytes, "text/html; charset=utf-8",
            [stop = context.stop](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                if (stop->Raised()) return false;
                const std::string& block = HugeBodyBlock();
                const std::size_t at = offset % block.size();
                sink.write(block.data() + at, std::min(length, block.size() - at));
                return true;
            });
    });
}

void AddRedirects(httplib::Server& server) {
    server.Get("/fault/redirect-loop", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(RequestBaseUrl(req) + "fault/redirect-loop");
    });

    server.Get("/fault/redirect", [](const httplib::Request& req, httplib::Response& res) {
        const std::string target = req.get_param_value("to");
        if (!IsHeaderSafe(target))
            return SendBadRequest(res, "\"to\" must be a target without control characters");
        res.set_redirect(target);
    });
}

// The odd links of fault/odd-links, row by row after a first proper row.
constexpr std::string_view kOddLinks[] = {
    "show.php?hash=zzzzzzzz",
    "fault/detail-scheme?kind=file",
    "fault/detail-scheme?kind=javascript",
    "fault/detail-scheme?kind=path",
    "fault/poster-not-image",
    "",
    "fault/detail-scheme?kind=newline",
};

std::string OddLinksPage(const RouteContext& context) {
    const Catalogue& catalogue = Catalogue::Instance();
    const std::span<const int> positions = catalogue.InCategory(kFaultCategory);
    ListPageParts parts;
    parts.charset = PageCharset(context);
    parts.title = "odd links";
    for (std::size_t i = 0; i <= std::size(kOddLinks) && i < positions.size(); ++i) {
        RowMarkup row = RowOf(catalogue.All()[static_cast<std::size_t>(positions[i])]);
        if (i > 0) row.link = std::string(kOddLinks[i - 1]);
        parts.rows.push_back(std::move(row));
    }
    return ListPageHtml(parts);
}

// fault/odd-layout: rows (from 1) whose name line is not the site's CR LF and eight spaces, and what
// stands between the link's opening tag and the name there instead.
struct OddNameLine {
    std::size_t row;
    std::string_view lineBreak;
};
constexpr std::size_t kOddLayoutRows = 10;
constexpr OddNameLine kOddNameLines[] = {{3, "\r\n    "}, {7, "\n        "}};

std::string OddLayoutPage(const RouteContext& context) {
    const Catalogue& catalogue = Catalogue::Instance();
    const std::span<const int> positions = catalogue.InCategory(kFaultCategory);
    ListPageParts parts;
    parts.charset = PageCharset(context);
    parts.title = "odd layout";
    for (std::size_t i = 0; i < kOddLayoutRows && i < positions.size(); ++i)
        parts.rows.push_back(RowOf(catalogue.All()[static_cast<std::size_t>(positions[i])]));
    std::string page = ListPageHtml(parts);
    const std::string siteLine = "target=\"_blank\">\r\n        ";
    std::size_t row = 0;
    for (std::size_t at = page.find(siteLine); at != std::string::npos; at = page.find(siteLine, at + 1)) {
        ++row;
        for (const OddNameLine& odd : kOddNameLines)
            if (odd.row == row)
                page.replace(at, siteLine.size(), "target=\"_blank\">" + std::string(odd.lineBreak));
    }
    return page;
}

// fault/long-magnets: rows of the catalogue's releases (cycled), each linking to a detail page of its
// own whose magnet link is bytes long.
std::string LongMagnetsPage(const RouteContext& context, long long rows, long long bytes) {
    const Catalogue& catalogue = Catalogue::Instance();
    ListPageParts parts;
    parts.charset = PageCharset(context);
    parts.title = "long magnet links";
    for (long long i = 0; i < rows; ++i) {
        const auto position = static_cast<std::size_t>(i) % catalogue.All().size();
        RowMarkup row = RowOf(catalogue.All()[position]);
        row.link = "fault/long-magnet?id=" + std::to_string(i) + "&bytes=" + std::to_string(bytes);
        parts.rows.push_back(std::move(row));
    }
    return ListPageHtml(parts);
}

void AddOddPages(httplib::Server& server, const RouteContext& context) {
    server.Get("/fault/long-magnets", [context](const httplib::Request& req, httplib::Response& res) {
        SendHtml(res,
                 LongMagnetsPage(context,
                                 NumberParam(req, "rows", kDefaultLongMagnetRows, 1, kMaxLongMagnetRows),
                                 NumberParam(req, "bytes", kDefaultMagnetBytes, 1, kMaxMagnetBytes)),
                 context);
    });

    server.Get("/fault/long-magnet", [context](const httplib::Request& req, httplib::Response& res) {
        const Release& release = FaultRelease();
        DetailAddresses addresses = StandardAddresses(release, RequestBaseUrl(req));
        const std::string start =
            "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=" + req.get_param_value("id") +
            "-";
        const auto bytes =
            static_cast<std::size_t>(NumberParam(req, "bytes", kDefaultMagnetBytes, 1, kMaxMagnetBytes));
        addresses.magnet = start + std::string(bytes > start.size() ? bytes - start.size() : 0, 'a') +
                           std::string(MagnetTrackers());
        SendHtml(res, DetailPageHtml(release, addresses, PageCharset(context)), context);
    });

    server.Get("/fault/odd-layout", [context](const httplib::Request&, httplib::Response& res) {
        SendHtml(res, OddLayoutPage(context), context);
    });

    server.Get("/fault/odd-links", [context](const httplib::Request&, httplib::Response& res) {
        SendHtml(res, OddLinksPage(context), context);
    });

    server.Get("/fault/regex-bomb", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(RegexBombPage(), "text/html; charset=utf-8");
    });

    server.Get("/fault/gbk-invalid", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(GbkInvalidPage(), "text/html; charset=gbk");
    });

    server.Get("/fault/poster-not-image", [context](const httplib::Request& req, httplib::Response& res) {
        const Release& release = FaultRelease();
        DetailAddresses addresses = StandardAddresses(release, RequestBaseUrl(req));
        addresses.poster = RequestBaseUrl(req) + "fault/not-image.png";
        SendHtml(res, DetailPageHtml(release, addresses, PageCharset(context)), context);
    });

    server.Get("/fault/not-image.png", [](const httplib::Request&, httplib::Response& res) {
        static const std::string bytes = NotImageBytes();
        res.set_content(bytes, "image/png");
    });

    server.Get("/fault/detail-scheme", [context](const httplib::Request& req, httplib::Response& res) {
        const std::string kind = req.get_param_value("kind");
        for (const SchemeKind& scheme : kSchemeKinds) {
            if (scheme.kind != kind) continue;
            const Release& release = FaultRelease();
            DetailAddresses addresses = StandardAddresses(release, RequestBaseUrl(req));
            addresses.magnet = std::string(scheme.address) + std::string(MagnetTrackers());
            addresses.poster = std::string(scheme.address);
            return SendHtml(res, DetailPageHtml(release, addresses, PageCharset(context)), context);
        }
        SendBadRequest(res, "\"kind\" must be file, javascript, path or newline");
    });
}

} // namespace

void AddFaultRoutes(httplib::Server& server, const RouteContext& context) {
    AddSlowAndBrokenAnswers(server, context);
    AddRedirects(server);
    AddOddPages(server, context);
}

} // namespace pianta::demo
