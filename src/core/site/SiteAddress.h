#pragma once
// The resource site's base address.

#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// The site the program is built for.
inline constexpr std::string_view kBuiltInSiteBaseUrl = "http://www.qz7lb.com/";

// An absolute http or https address made into a base address (a final "/" added when missing);
// nullopt for anything else.
std::optional<std::string> normaliseSiteBaseUrl(std::string_view address);

// The base address in use: PIANTA_SITE from the environment when it holds a usable address (mirrors,
// the demo site, tests), else the built-in one. Always ends in "/".
std::string siteBaseUrl();

// The site's home address: the base address without its final "/".
std::string siteHomeUrl(std::string_view siteBaseUrl);

} // namespace pianta
