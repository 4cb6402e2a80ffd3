// The site's and the forum's base addresses as given on the command line or in the environment, and
// every address made from one: a base address is http or https, ends in "/", holds no blank or control
// character and reads back the same; the addresses made from it start with it.
#include "FuzzInput.h"

#include "core/site/Categories.h"
#include "core/site/ForumAddresses.h"
#include "core/site/SiteAddresses.h"

#include <algorithm>
#include <cctype>

using namespace pianta;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::string_view given = input.field();
    const std::string_view keyword = input.field();
    const std::string_view number = input.field();
    const std::optional<std::string> base = normaliseSiteBaseUrl(given);
    if (!base) return 0;
    require(base->back() == '/');
    std::string scheme = base->substr(0, base->find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    require(scheme == "http" || scheme == "https");
    require(std::none_of(base->begin(), base->end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }));
    require(normaliseSiteBaseUrl(*base) == base);

    const SiteAddresses site(*base);
    require(site.home() + "/" == *base);
    require(!site.host().empty());
    require(base->find(site.host()) != std::string::npos);
    for (int index = -1; index <= static_cast<int>(categories().size()); ++index) {
        const std::string first = site.category(index);
        require(first.empty() == (index < 0 || index >= static_cast<int>(categories().size())));
        if (!first.empty()) require(first.starts_with(*base));
    }
    const std::string search = site.search(keyword);
    require(search.starts_with(*base) && search.size() == site.search("").size() + 3 * keyword.size());
    require(SiteAddresses::page(search, number).starts_with(search));
    require(site.detail(keyword).starts_with(*base));
    const ForumAddresses forum = forumAt(*base);
    require(forum.home == *base && forum.logo.starts_with(*base) && forum.logo.ends_with(kLogoPath));
    return 0;
}
