#pragma once
// Turning downloaded poster bytes into a picture, within bounds: bytes that are not an image, or an
// image too large to be a poster, give no picture rather than a crash or a long stall.

#include <QImage>

#include <cstddef>
#include <string_view>

namespace pianta {

// Posters are a few hundred KiB; more than this is not a poster.
inline constexpr std::size_t kMaxPosterBytes = 20u * 1000u * 1000u;
// Neither side of a poster is longer than this.
inline constexpr int kMaxPosterSide = 10'000;

// The decoded image, or a null image when the bytes are empty, not an image, over kMaxPosterBytes or
// larger than kMaxPosterSide on either side (read from the image's header, before decoding). Safe on any thread.
QImage DecodePoster(std::string_view bytes);

} // namespace pianta
