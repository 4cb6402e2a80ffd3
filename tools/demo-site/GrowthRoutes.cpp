// The address that makes the catalogue grow, for tests and benchmarks that need new releases to arrive:
//   POST _demo/add[?category=N][&keyword=K][&count=C]   (the parameters in the query or a form body)
// adds C releases (1 by default, at most kMostAddedAtOnce) to category N, named for keyword K (a
// search for K finds them), or both. Answers 200 with one line per release added, newest last:
// "HASH<TAB>N<TAB>NAME"; 400 with the reason for a target or count the site cannot take; 409 when the
// catalogue has grown as far as it goes; 405 to any other method.

#include "CatalogueGrowth.h"
#include "Routes.h"

#include <charconv>

namespace pianta::demo {
namespace {

constexpr const char* kTextType = "text/plain; charset=utf-8";

// The decimal value of a parameter; fallback when it is absent, nothing when it is no number.
std::optional<int> NumberParam(const httplib::Request& req, const char* name, int fallback) {
    if (!req.has_param(name)) return fallback;
    const std::string text = req.get_param_value(name);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
    res.status = status;
    res.set_content(reason + "\n", kTextType);
}

} // namespace

void AddGrowthRoutes(httplib::Server& server, const RouteContext& context) {
    CatalogueGrowth* growth = context.growth;
    server.Post("/_demo/add", [growth](const httplib::Request& req, httplib::Response& res) {
        const std::optional<int> category = NumberParam(req, "category", 0);
        const std::optional<int> count = NumberParam(req, "count", 1);
        if (!category) return Refuse(res, 400, "category must be a number");
        if (!count) return Refuse(res, 400, "count must be a number");
        const GrowthTarget target{*category, req.get_param_value("keyword")};
        const Added added = growth->Add(target, *count);
        if (!added.refusal.empty()) return Refuse(res, added.full ? 409 : 400, added.refusal);
        std::string body;
        for (const Release& release : added.releases)
            body += release.Hash() + "\t" + std::to_string(release.sortId) + "\t" + release.name + "\n";
        res.set_content(body, kTextType);
    });
    server.Get("/_demo/add", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Allow", "POST");
        Refuse(res, 405, "use POST");
    });
}

} // namespace pianta::demo
