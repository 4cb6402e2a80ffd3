#include "OddPages.h"

#include "DetailPage.h"
#include "ListPage.h"

#include <span>

namespace pianta::demo {
namespace {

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

std::string OddLinksPageImpl(std::string_view charset) {
    const Catalogue& catalogue = Catalogue::Instance();
    const std::span<const int> positions = catalogue.InCategory(kFaultCategory);
    ListPageParts parts;
    parts.charset = charset;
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

std::string OddLayoutPageImpl(std::string_view charset) {
    const Catalogue& catalogue = Catalogue::Instance();
    const std::span<const int> positions = catalogue.InCategory(kFaultCategory);
    ListPageParts parts;
    parts.charset = charset;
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

std::string LongMagnetsPageImpl(std::string_view charset, long long rows, long long bytes) {
    const Catalogue& catalogue = Catalogue::Instance();
    ListPageParts parts;
    parts.charset = charset;
    parts.title = "long magnet links";
    for (long long i = 0; i < rows; ++i) {
        const auto position = static_cast<std::size_t>(i) % catalogue.All().size();
        RowMarkup row = RowOf(catalogue.All()[position]);
        row.link = "fault/long-magnet?id=" + std::to_string(i) + "&bytes=" + std::to_string(bytes);
        parts.rows.push_back(std::move(row));
    }
    return ListPageHtml(parts);
}

} // namespace

const Release& FaultRelease() {
    const Catalogue& catalogue = Catalogue::Instance();
    return catalogue.All()[static_cast<std::size_t>(catalogue.InCategory(kFaultCategory).front())];
}

std::string FaultListPage(std::string_view charset) {
    return CategoryListingPage(*FindCategory(kFaultCategory), 1, charset);
}

std::string OddLinksPage(std::string_view charset) {
    return OddLinksPageImpl(charset);
}

std::string OddLayoutPage(std::string_view charset) {
    return OddLayoutPageImpl(charset);
}

std::string LongMagnetsPage(std::string_view charset, long long rows, long long bytes) {
    return LongMagnetsPageImpl(charset, rows, bytes);
}

std::string LongMagnetDetailPage(std::string_view baseUrl, std::string_view id, long long bytes,
                                 std::string_view charset) {
    const Release& release = FaultRelease();
    DetailAddresses addresses = StandardAddresses(release, baseUrl);
    const std::string start =
        "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=" + std::string(id) + "-";
    const auto length = static_cast<std::size_t>(bytes);
    addresses.magnet = start + std::string(length > start.size() ? length - start.size() : 0, 'a') +
                       std::string(MagnetTrackers());
    return DetailPageHtml(release, addresses, charset);
}

std::optional<std::string> SchemeDetailPage(std::string_view kind, std::string_view baseUrl,
                                            std::string_view charset) {
    for (const SchemeKind& scheme : kSchemeKinds) {
        if (scheme.kind != kind) continue;
        const Release& release = FaultRelease();
        DetailAddresses addresses = StandardAddresses(release, baseUrl);
        addresses.magnet = std::string(scheme.address) + std::string(MagnetTrackers());
        addresses.poster = std::string(scheme.address);
        return DetailPageHtml(release, addresses, charset);
    }
    return std::nullopt;
}

std::string PosterNotImageDetailPage(std::string_view baseUrl, std::string_view charset) {
    const Release& release = FaultRelease();
    DetailAddresses addresses = StandardAddresses(release, baseUrl);
    addresses.poster = std::string(baseUrl) + "fault/not-image.png";
    return DetailPageHtml(release, addresses, charset);
}

} // namespace pianta::demo
