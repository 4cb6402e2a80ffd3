#pragma once
// The logo on both tabs of the settings panel: logo.png beside config.ini, downloaded once from the
// forum when it is missing. A press on either logo opens the forum's home page.

#include "app/ProgramContext.h"

#include <QImage>

#include <cstddef>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>

namespace pianta {

// Where a missing logo comes from and where a press on it leads, unless the program settings say
// otherwise.
inline constexpr std::string_view kDefaultLogoUrl = "http://down.songtao.example.com/Logo/logo_560x260.png";
inline constexpr std::string_view kDefaultForumHomeUrl = "http://bbs.songtao.example.com/";

// A 560 x 260 logo is some tens of kilobytes; anything beyond this is not the logo and is not kept.
inline constexpr std::size_t kMaxLogoBytes = 8u * 1024u * 1024u;

std::string LogoUrlOf(const ProgramSettings& settings);
std::string ForumHomeUrlOf(const ProgramSettings& settings);

// logo.png in the directory of config.ini.
std::filesystem::path LogoPath(const ProgramContext& program);

// The logo: logo.png when it exists (its presence alone decides; a damaged file gives a null image
// and no download). Otherwise one download from url; the file is written only when a whole image
// arrived, through a temporary file renamed into place, so that a failed or interrupted download
// leaves no file at all. A stop request ends the download and gives a null image.
QImage ObtainLogo(const std::filesystem::path& path, const std::string& url, std::stop_token stop);

// Shows image in both logo picture boxes (UI thread).
void ShowLogo(MainControls& ui, const QImage& image);

} // namespace pianta
