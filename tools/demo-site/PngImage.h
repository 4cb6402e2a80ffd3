#pragma once
// A small RGB canvas with the few drawing operations the posters and the logo need, written out as
// PNG (8-bit RGB, zlib via the system library).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// a to b by t in [0, 1].
Rgb Blend(Rgb a, Rgb b, double t);
// Hue in degrees, saturation and value in [0, 1].
Rgb FromHsv(double hue, double saturation, double value);

class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; } // rows top to bottom, RGB

    // Pixels outside the canvas are ignored by every operation.
    void Set(int x, int y, Rgb colour);
    void FillRect(int x, int y, int width, int height, Rgb colour);
    void FillCircle(int cx, int cy, int radius, Rgb colour);
    void VerticalGradient(Rgb top, Rgb bottom);
    void HorizontalGradient(Rgb left, Rgb right);
    // Text in a 5x7 pixel font, each font pixel scale x scale; letters A-Z, digits, space and "-"
    // (lower-case letters are drawn as capitals, anything else as a space).
    void DrawText(int x, int y, int scale, std::string_view text, Rgb colour);
    static int TextWidth(std::string_view text, int scale);

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// The canvas as a PNG file.
std::string EncodePng(const Canvas& canvas);

} // namespace pianta::demo
