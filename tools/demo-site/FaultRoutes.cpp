// The fault routes (see the table in DemoSite.h): answers that real sites and networks give now and
// then, for the reliability tests of the program's client and parsers.

#include "Artwork.h"
#include "Catalogue.h"
#include "DetailPage.h"
#include "FaultPages.h"
#include "ListPage.h"
#include "OddPages.h"
#include "Routes.h"
#include "SiteText.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace pianta::demo {
namespace {

// fault/slow: the wait when none is given, and the longest one allowed (a test never needs more).
constexpr long long kDefaultSlowMs = 1'000;
// A longer wait is cut to this one rather than refused: ms=500000 waits 120000 ms.
constexpr long long kMaxSlowMs = 120'000;
// fault/huge: the size when none is given, and the largest size served.
constexpr long long kDefaultHugeMb = 8;
constexpr long long kMaxHugeMb = 1'024;
// Even kMaxHugeMb times this is 1073741824, which fits a 32-bit std::size_t.
constexpr std::size_t kBytesPerMb = 1024 * 1024;
// fault/status: codes outside the error range are answered with this one.
constexpr int kDefaultFaultStatus = 500;

// Reads a whole decimal number from the query. A missing, malformed or overflowing value gives the
// fallback, while a well-formed one outside the range is clamped. For ms (fallback 1000, range 0
// to 120000), "250" gives 250, "12x" gives 1000 and "-5" gives 0.
long long NumberParam(const httplib::Request& req, const char* name, long long fallback, long long low,
                      long long high) {
    const std::string text = req.get_param_value(name);
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success for "12x" after reading 12, so only the check that it reached the
    // end of the text rejects trailing characters.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return fallback;
    return std::clamp(value, low, high);
}

// A redirect target goes out in a header: control characters (CR LF above all) are refused.
bool IsHeaderSafe(std::string_view value) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, compare below
    // 0x20 and get every UTF-8 target refused. An empty value is refused too, which covers a
    // missing parameter.
    return !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

void SendBadRequest(httplib::Response& res, std::string_view reason) {
    res.status = 400;
    res.set_content("400 Bad Request: " + std::string(reason) + "\n", "text/plain; charset=utf-8");
}

void AddSlowAndBrokenAnswers(httplib::Server& server, const RouteContext& context) {
    server.Get("/fault/slow", [context](const httplib::Request& req, httplib::Response& res) {
        context.stop->WaitFor(
            std::chrono::milliseconds(NumberParam(req, "ms", kDefaultSlowMs, 0, kMaxSlowMs)));
        SendHtml(res, FaultListPage(PageCharset(context)), context);
    });

    server.Get("/fault/close-mid-body", [context](const httplib::Request&, httplib::Response& res) {
        auto body =
            std::make_shared<const std::string>(EncodedPage(FaultListPage(PageCharset(context)), context));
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
        SendHtml(res, FaultListPage(PageCharset(context)), context,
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
        // The route redirects to itself. The base address has to end in a slash for the joined
        // path to be right.
        res.set_redirect(RequestBaseUrl(req) + "fault/redirect-loop");
    });

    server.Get("/fault/redirect", [](const httplib::Request& req, httplib::Response& res) {
        const std::string target = req.get_param_value("to");
        // The query value is already percent-decoded here, so %0D%0A arrives as real CR LF bytes
        // and is caught.
        if (!IsHeaderSafe(target))
            return SendBadRequest(res, "\"to\" must be a target without control characters");
        res.set_redirect(target);
    });
}

void AddOddPages(httplib::Server& server, const RouteContext& context) {
    server.Get("/fault/long-magnets", [context](const httplib::Request& req, httplib::Response& res) {
        SendHtml(res,
                 LongMagnetsPage(PageCharset(context),
                                 NumberParam(req, "rows", kDefaultLongMagnetRows, 1, kMaxLongMagnetRows),
                                 NumberParam(req, "bytes", kDefaultMagnetBytes, 1, kMaxMagnetBytes)),
                 context);
    });

    server.Get("/fault/long-magnet", [context](const httplib::Request& req, httplib::Response& res) {
        SendHtml(res,
                 LongMagnetDetailPage(RequestBaseUrl(req), req.get_param_value("id"),
                                      NumberParam(req, "bytes", kDefaultMagnetBytes, 1, kMaxMagnetBytes),
                                      PageCharset(context)),
                 context);
    });

    server.Get("/fault/odd-layout", [context](const httplib::Request&, httplib::Response& res) {
        SendHtml(res, OddLayoutPage(PageCharset(context)), context);
    });

    server.Get("/fault/odd-links", [context](const httplib::Request&, httplib::Response& res) {
        SendHtml(res, OddLinksPage(PageCharset(context)), context);
    });

    server.Get("/fault/regex-bomb", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(RegexBombPage(), "text/html; charset=utf-8");
    });

    server.Get("/fault/gbk-invalid", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(GbkInvalidPage(), "text/html; charset=gbk");
    });

    server.Get("/fault/poster-not-image", [context](const httplib::Request& req, httplib::Response& res) {
        SendHtml(res, PosterNotImageDetailPage(RequestBaseUrl(req), PageCharset(context)), context);
    });

    server.Get("/fault/not-image.png", [](const httplib::Request&, httplib::Response& res) {
        static const std::string bytes = NotImageBytes();
        res.set_content(bytes, "image/png");
    });

    server.Get("/fault/detail-scheme", [context](const httplib::Request& req, httplib::Response& res) {
        const std::optional<std::string> page =
            SchemeDetailPage(req.get_param_value("kind"), RequestBaseUrl(req), PageCharset(context));
        if (!page) return SendBadRequest(res, "\"kind\" must be file, javascript, path or newline");
        SendHtml(res, *page, context);
    });
}

} // namespace

// httplib matches a route against the whole path, so /fault/redirect does not catch
// /fault/redirect-loop and the order of registration is free.
void AddFaultRoutes(httplib::Server& server, const RouteContext& context) {
    AddSlowAndBrokenAnswers(server, context);
    AddRedirects(server);
    AddOddPages(server, context);
}

} // namespace pianta::demo
