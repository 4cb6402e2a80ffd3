#pragma once
// The pages of the fault routes whose fault is in the page, not in its delivery (DemoSite.h's table):
// odd links, odd name lines, long magnet links, detail pages whose links have foreign schemes or whose
// poster is no picture. The routes serve them; tests that need no server read them straight from here.

#include "Catalogue.h"

#include <optional>
#include <string>
#include <string_view>

namespace pianta::demo {

// The category whose pages the fault routes carry.
inline constexpr int kFaultCategory = 3;
// fault/long-magnet(s): the magnet link's length when none is given (the 80 KB a hostile page gave),
// the longest served, and the rows of the list page (when none are given, and at most: the program's
// row cap).
inline constexpr long long kDefaultMagnetBytes = 80'000;
inline constexpr long long kMaxMagnetBytes = 8 * 1024 * 1024;
inline constexpr long long kDefaultLongMagnetRows = 50;
inline constexpr long long kMaxLongMagnetRows = 10'000;

// The first release of the fault category, whose detail page the odd detail pages dress up.
const Release& FaultRelease();
// The first page of the fault category (fault/slow, fault/status, fault/close-mid-body carry it).
std::string FaultListPage(std::string_view charset);
// fault/odd-links: a proper first row, then rows linking to a missing detail page, to detail-scheme for
// file, javascript and path, to poster-not-image, nowhere, and to detail-scheme for newline.
std::string OddLinksPage(std::string_view charset);
// fault/odd-layout: ten rows, rows 3 and 7 with their names after other line breaks than the site's.
std::string OddLayoutPage(std::string_view charset);
// fault/long-magnets: rows of the catalogue's releases (cycled), each linking to a long-magnet page.
std::string LongMagnetsPage(std::string_view charset, long long rows, long long bytes);
// fault/long-magnet: a detail page whose magnet link (before its trackers) is bytes long, named after id.
std::string LongMagnetDetailPage(std::string_view baseUrl, std::string_view id, long long bytes,
                                 std::string_view charset);
// fault/detail-scheme: a detail page whose magnet link and poster have kind's foreign scheme (file,
// javascript, path, newline); none for another kind.
std::optional<std::string> SchemeDetailPage(std::string_view kind, std::string_view baseUrl,
                                            std::string_view charset);
// fault/poster-not-image: a detail page whose poster is fault/not-image.png.
std::string PosterNotImageDetailPage(std::string_view baseUrl, std::string_view charset);

} // namespace pianta::demo
