/*
 * Paints the posters and the logo on a Canvas and encodes them as PNG, and generates bytes that
 * pass for a broken image. A poster varies only with its release id, which Mix64() spreads into
 * hue, circle and hill shapes; the other two results take no input. No clock or shared state is
 * involved, so calls can come in any order.
 */
#include "Artwork.h"

#include "PngImage.h"
#include "SiteText.h"

#include <cmath>
#include <cstdio>

namespace pianta::demo {
namespace {

constexpr int kPosterFrame = 8;
constexpr std::size_t kNotImageBytes = 4096;
constexpr std::uint64_t kNotImageSeed = 0x6E6F74696D616765ULL;

// A rolling horizon across the canvas, filled below with colour.
void FillHills(Canvas& canvas, int baseline, double amplitude, double frequency, double phase, Rgb colour) {
    for (int x = 0; x < canvas.Width(); ++x) {
        // Each column is filled from the curve to the bottom edge. With baseline 270 and amplitude
        // 22 the top stays between 248 and 292.
        const int top = baseline + static_cast<int>(amplitude * std::sin(x * frequency + phase));
        canvas.FillRect(x, top, 1, canvas.Height() - top, colour);
    }
}

} // namespace

std::string PosterPng(std::uint32_t releaseId) {
    const std::uint64_t bits = Mix64(releaseId);
    const double hue = static_cast<double>(bits % 360);
    Canvas canvas(kPosterWidth, kPosterHeight);
    canvas.VerticalGradient(FromHsv(hue, 0.55, 0.95), FromHsv(hue + 40, 0.8, 0.35));
    // Separate shifts of one mixed word vary the circle: centre x 60 to 239, y 80 to 189, radius
    // 28 to 61.
    canvas.FillCircle(60 + static_cast<int>((bits >> 12) % 180), 80 + static_cast<int>((bits >> 20) % 110),
                      28 + static_cast<int>((bits >> 28) % 34), FromHsv(hue + 180, 0.35, 1.0));
    // A phase of 0 to 6.27 covers nearly a full sine period. The darker hills come second and
    // overlap these.
    FillHills(canvas, 270, 22, 0.02 + ((bits >> 36) % 10) * 0.002,
              static_cast<double>((bits >> 40) % 628) / 100, FromHsv(hue + 20, 0.7, 0.45));
    FillHills(canvas, 320, 14, 0.035, static_cast<double>((bits >> 50) % 628) / 100,
              FromHsv(hue + 30, 0.8, 0.25));
    const Rgb frame = FromHsv(hue, 0.4, 0.15);
    // The frame goes on after the hills, which would otherwise cover its lower part.
    canvas.FillRect(0, 0, kPosterWidth, kPosterFrame, frame);
    canvas.FillRect(0, kPosterHeight - kPosterFrame, kPosterWidth, kPosterFrame, frame);
    canvas.FillRect(0, 0, kPosterFrame, kPosterHeight, frame);
    canvas.FillRect(kPosterWidth - kPosterFrame, 0, kPosterFrame, kPosterHeight, frame);

    char hash[16];
    // The same eight digits as Release::Hash(), but in capitals.
    std::snprintf(hash, sizeof hash, "%08X", static_cast<unsigned>(releaseId));
    const Rgb ink{245, 245, 240};
    canvas.DrawText((kPosterWidth - Canvas::TextWidth("DEMO", 4)) / 2, 28, 4, "DEMO", ink);
    canvas.DrawText((kPosterWidth - Canvas::TextWidth(hash, 4)) / 2, 365, 4, hash, ink);
    return EncodePng(canvas);
}

std::string LogoPng() {
    Canvas canvas(kLogoWidth, kLogoHeight);
    canvas.HorizontalGradient({18, 110, 120}, {30, 60, 140});
    canvas.FillCircle(480, 60, 90, {40, 150, 160});
    canvas.FillCircle(70, 230, 60, {25, 80, 150});
    const Rgb ink{250, 250, 245};
    canvas.DrawText((kLogoWidth - Canvas::TextWidth("PIANTA", 10)) / 2, 50, 10, "PIANTA", ink);
    canvas.DrawText((kLogoWidth - Canvas::TextWidth("DEMO SITE", 4)) / 2, 160, 4, "DEMO SITE", ink);
    return EncodePng(canvas);
}

std::string NotImageBytes() {
    std::string bytes;
    bytes.reserve(kNotImageBytes);
    for (std::uint64_t i = 0; bytes.size() < kNotImageBytes; ++i) {
        // Each word adds eight bytes, lowest first whatever the host's byte order, so 512 words
        // give exactly 4096 bytes.
        const std::uint64_t word = Mix64(kNotImageSeed + i);
        for (int b = 0; b < 8; ++b)
            bytes += static_cast<char>((word >> (8 * b)) & 0xFF);
    }
    return bytes;
}

} // namespace pianta::demo
