#pragma once
// The logo on both tabs of the settings page: logo.png, downloaded once from the forum when it is
// missing. A press on either logo opens the forum's home page.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <filesystem>
#include <stop_token>
#include <string>
#include <string_view>

namespace pianta {

// The logo's box on the settings page: it is decoded at this size.
inline constexpr QSize kLogoBox{408, 192};

// A 560 x 260 logo is some tens of kilobytes; anything beyond this is not the logo and is not kept.
inline constexpr std::size_t kMaxLogoBytes = 8u * 1024u * 1024u;

// The logo: logo.png when it is a file (its presence alone decides; a damaged file, a folder or a FIFO
// there gives a null image and no download; a link there is removed, never followed). Otherwise one
// download from url; the file is written only when a whole image arrived, through a temporary file
// renamed into place, so that a failed or interrupted download leaves no file at all. A stop request
// ends the download and gives a null image. Any thread.
QImage obtainLogo(const std::filesystem::path& path, const std::string& url, std::stop_token stop);

} // namespace pianta
