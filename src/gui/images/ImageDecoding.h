#pragma once
// Turning downloaded image bytes into a picture at the size it is shown, within bounds: bytes that are
// not an image, or an image that would cost too much memory or time to decode, give no picture rather
// than a crash, a long stall or hundreds of megabytes. What an image would cost is read from its header
// before any decoding.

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
// The most memory the image reader may take for one picture, in MiB: a whole decode at the pixel
// budget above (16 MB) with room to spare, and far below what a hostile header could ask for.
inline constexpr int kDecodeAllocationLimitMiB = 20;

// Why no picture came.
enum class ImageRefusal {
    None,     // a picture came
    NotImage, // empty, not an image, or broken
    TooLarge, // its header claims more than the limits allow (bytes, sides, pixels, scans)
};

// The image scaled to fit box (aspect ratio kept), or a null image when the bytes are empty, not an
// image, over kMaxImageBytes, larger than kMaxImageSide on a side, too large to decode whole when the
// format can only be decoded whole, or a JPEG past its budgets (JpegLayout.h); why, in refusal when
// given. Safe on any thread.
QImage decodeImageToFit(std::string_view bytes, QSize box, ImageRefusal* refusal = nullptr);

} // namespace pianta
