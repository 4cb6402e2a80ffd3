// The detail-page and pager readers.
#include "core/parse/DetailLinks.h"
#include "core/parse/PagerText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Feeds the same raw bytes to the link reader, then to the pager readers, and traps when a checked
// result breaks its rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const pianta::DetailLinks links =
        pianta::extractDetailLinks(page, pianta::SiteAddresses("http://site.test/"));
    // rfind at position 0 tests only the prefix; an empty link passes.
    if (!links.torrentLink.empty() && links.torrentLink.rfind("http://site.test/", 0) != 0) __builtin_trap();
    if (links.magnetLink.find("&tr=") != std::string::npos) __builtin_trap();
    // The input's length picks the kind: 7 bytes read as Category, 8 as Search.
    const std::string count =
        pianta::readPageCount(page, size % 2 ? pianta::ListingKind::Category : pianta::ListingKind::Search);
    if (count.empty() || count.size() > 3) __builtin_trap();
    (void)pianta::listingCountTexts(count, "50");
    (void)pianta::readCurrentPage(page);
    return 0;
}
