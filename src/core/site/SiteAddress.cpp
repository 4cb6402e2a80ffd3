/*
 * Checks and completes the site's base address, taking it from the environment or the built-in
 * constant. An address that fails the check counts as not set, so siteBaseUrl has a result in
 * every case.
 */
#include "core/site/SiteAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace pianta {

std::optional<std::string> normaliseSiteBaseUrl(std::string_view address) {
    std::string lower(address);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t hostStart = 0;
    // The lower-case copy serves the scheme test alone; the result keeps the address's own
    // letters.
    if (lower.starts_with("http://")) hostStart = 7;
    else if (lower.starts_with("https://")) hostStart = 8;
    else return std::nullopt;
    // A host must follow, and nothing in the address may be a blank or a control character.
    if (address.size() <= hostStart || address[hostStart] == '/' || address[hostStart] == '?' || address[hostStart] == '#')
        return std::nullopt;
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; }))
        return std::nullopt;
    std::string base(address);
    if (base.back() != '/') base.push_back('/');
    return base;
}

std::string siteBaseUrl() {
    if (const char* configured = std::getenv("PIANTA_SITE"))
        if (auto base = normaliseSiteBaseUrl(configured)) return *base;
    return std::string(kBuiltInSiteBaseUrl);
}

std::string siteHomeUrl(std::string_view siteBaseUrl) {
    // One slash at most is dropped, and an empty address stays empty.
    if (!siteBaseUrl.empty() && siteBaseUrl.back() == '/') siteBaseUrl.remove_suffix(1);
    return std::string(siteBaseUrl);
}

} // namespace pianta
