#pragma once
// Turning downloaded image bytes into a picture at the size it is shown, within bounds: bytes that are
// not an image, or an image too large to be a poster or a logo, give no picture rather than a crash, a
// long stall or hundreds of megabytes.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <string_view>

namespace pianta {

// Posters and logos are a few hundred KiB; more than this is not one.
inline constexpr std::size_t kMaxImageBytes = 20u * 1000u * 1000u;
// Neither side of a poster or logo is longer than this.
inline constexpr int kMaxImageSide = 10'000;
// Formats that cannot decode straight to a smaller size (GIF, for one) are decoded whole first; this many
// pixels (a 2000 x 2000 image, 16 MB) is the most such an image may have. A real poster has a tenth.
inline constexpr qint64 kMaxWholeDecodePixels = 4'000'000;

// The image scaled to fit box (aspect ratio kept), or a null image when the bytes are empty, not an
// image, over kMaxImageBytes, larger than kMaxImageSide on a side (read from the header, before
// decoding), or too large to decode whole when the format can only be decoded whole. Safe on any thread.
QImage decodeImageToFit(std::string_view bytes, QSize box);

} // namespace pianta
