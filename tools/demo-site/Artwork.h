#pragma once
// The site's images: a poster per release, the logo, and the bytes of a broken "image".

#include <cstdint>
#include <string>

namespace pianta::demo {

inline constexpr int kPosterWidth = 300;
inline constexpr int kPosterHeight = 425;
inline constexpr int kLogoWidth = 560;
inline constexpr int kLogoHeight = 260;

// A PNG poster, the same bytes for the same id every time.
std::string PosterPng(std::uint32_t releaseId);
// The 560x260 PNG logo.
std::string LogoPng();
// Pseudo-random bytes that are no image format at all (served as image/png by a fault route).
std::string NotImageBytes();

} // namespace pianta::demo
