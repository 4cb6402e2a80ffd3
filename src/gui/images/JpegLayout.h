#pragma once
// What a JPEG's markers say about the cost of decoding it, read without decoding: its frame size, its
// coding and how many scans it holds. A progressive JPEG (or a sequential one in several scans) is
// decoded through a buffer of coefficients for the whole frame, refined once per scan, whatever size
// it is shown at; a baseline JPEG in one scan decodes straight to a smaller size.

#include <cstdint>
#include <string_view>

namespace pianta {

struct JpegLayout {
    bool isJpeg = false;      // starts as a JPEG does
    bool progressive = false; // its frame is progressive
    int width = 0;
    int height = 0;
    int scans = 0; // start-of-scan markers up to the end of the image (or of the bytes)
};

// Walks the markers and the entropy-coded data between them once; bytes that end early give what was
// read up to there.
JpegLayout readJpegLayout(std::string_view bytes);

// A frame this large decoded through the whole-frame buffer (two bytes a sample, three samples a
// pixel) takes 12 MB; a real poster has a fifth of it.
inline constexpr std::int64_t kMaxBufferedJpegPixels = 2'000'000;
// Each scan passes over the whole buffer; an ordinary progressive JPEG has about ten.
inline constexpr int kMaxJpegScans = 64;

// Whether a JPEG of this layout decodes within the budgets above.
bool jpegWithinBudget(const JpegLayout& layout);

} // namespace pianta
