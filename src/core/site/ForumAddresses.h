#pragma once
// The addresses of the forum the program comes from: its home page, which a press on the logo opens,
// and the logo the settings page shows, downloaded once when logo.png is missing.

#include <string>
#include <string_view>

namespace pianta {

// The forum's own: its home page and the logo on its download host.
inline constexpr std::string_view kBuiltInForumHomeUrl = "http://bbs.songtao.example.com/";
inline constexpr std::string_view kBuiltInLogoUrl = "http://down.songtao.example.com/Logo/logo_560x260.png";
// Where a forum (or a copy of it, such as the demo site) keeps its logo, under its base address.
inline constexpr std::string_view kLogoPath = "Logo/logo_560x260.png";

struct ForumAddresses {
    std::string home;
    std::string logo;
};

// The built-in forum's addresses.
ForumAddresses builtInForum();
// A forum at base (a base address as normaliseSiteBaseUrl gives it, ending in "/"): its home page is
// base, its logo under kLogoPath.
ForumAddresses forumAt(const std::string& base);

} // namespace pianta
