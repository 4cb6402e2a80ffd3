/*
 * Paints simple shapes and pixel text into a flat array of RGB bytes and packs that array into a
 * PNG held in a string. Shapes, gradients and text all end in one pixel setter that drops whatever
 * lies outside, so drawing may run over the edges. Later drawing overwrites earlier pixels without
 * mixing, so backgrounds have to come first. Encoding only reads the canvas: it puts a filter byte
 * before each row, compresses the rows with zlib and frames the result in chunks with length and
 * checksum.
 */
#include "PngImage.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace pianta::demo {
namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
// Blank font pixels between two characters.
constexpr int kGlyphGap = 1;

struct Glyph {
    char c;
    std::array<std::uint8_t, kGlyphHeight> rows; // bit 4 is the leftmost pixel
};

constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

// Returns null for a character without an entry, the space included; DrawText then leaves the cell
// blank.
const Glyph* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& glyph : kFont)
        if (glyph.c == c) return &glyph;
    return nullptr;
}

// Adding 0.5 before the cast rounds to the nearest value: 127.5 becomes 128. Clamping comes first
// because casting a double outside the target's range is undefined; 255 becomes 255.5 and is cut
// back to 255.
std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

// PNG stores its integers with the high byte first; shifting gives that order on any host, so 258
// is written as 00 00 01 02.
void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the checksum covers type and data. An empty chunk such
// as IEND therefore has length 0 and a checksum over its four type bytes.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    // Taken only after both appends, since either may move the string's buffer.
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    AppendBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(type.size() + data.size()))));
}

} // namespace

// The differences are computed as int and may be negative: 200 to 100 at 0.25 gives 175.
Rgb Blend(Rgb a, Rgb b, double t) {
    return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t)};
}

// Splits the colour circle into six sectors of 60 degrees: c is the span of the strongest channel,
// x that of the second, and m lifts all three to the wanted brightness. Hue 120 at full saturation
// and value gives h = 2, c = 1, x = 0, m = 0 and so pure green.
Rgb FromHsv(double hue, double saturation, double value) {
    // The double fmod brings negative hues into range as well: -30 becomes 330, which is 5.5 and
    // falls into the default sector.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = value - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {Channel((r + m) * 255), Channel((g + m) * 255), Channel((b + m) * 255)};
}

// The pixels start at zero, so a new canvas is black. Sizes must not be negative, and the product
// is formed in std::size_t to avoid int overflow.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {}

void Canvas::Set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Three bytes per pixel, row after row: in a canvas 10 wide, x = 3 and y = 2 start at byte 69.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    pixels_[at] = colour.r;
    pixels_[at + 1] = colour.g;
    pixels_[at + 2] = colour.b;
}

// The loops are clipped to the canvas, so a rectangle far larger than it costs no extra steps, and
// a width or height of zero or less draws nothing.
void Canvas::FillRect(int x, int y, int width, int height, Rgb colour) {
    for (int row = std::max(0, y); row < std::min(height_, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(width_, x + width); ++column)
            Set(column, row, colour);
}

// Spans 2 * radius + 1 pixels each way around the centre; radius 0 sets one pixel, radius 1 a plus
// of five.
void Canvas::FillCircle(int cx, int cy, int radius, Rgb colour) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (dx * dx + dy * dy <= radius * radius) Set(cx + dx, cy + dy, colour);
}

// Row 0 has exactly the top colour, but the last row stops one step short of the bottom one: with
// 4 rows, t runs 0, 0.25, 0.5, 0.75.
void Canvas::VerticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < height_; ++y)
        FillRect(0, y, width_, 1, Blend(top, bottom, static_cast<double>(y) / height_));
}

void Canvas::HorizontalGradient(Rgb left, Rgb right) {
    for (int x = 0; x < width_; ++x)
        FillRect(x, 0, 1, height_, Blend(left, right, static_cast<double>(x) / width_));
}

// x and y are the top left corner of the first character. The mask moves right from bit 4, and
// each set bit becomes a square of scale pixels.
void Canvas::DrawText(int x, int y, int scale, std::string_view text, Rgb colour) {
    for (const char c : text) {
        if (const Glyph* glyph = FindGlyph(c)) {
            for (int row = 0; row < kGlyphHeight; ++row)
                for (int column = 0; column < kGlyphWidth; ++column)
                    if (glyph->rows[static_cast<std::size_t>(row)] & (0x10 >> column))
                        FillRect(x + column * scale, y + row * scale, scale, scale, colour);
        }
        // Advances for characters without a glyph too, which keeps the result in step with
        // TextWidth. Both count bytes, so a three-byte UTF-8 character leaves three blank cells.
        x += (kGlyphWidth + kGlyphGap) * scale;
    }
}

// The gap after the last character is taken off again: "AB" at scale 2 is 2 * 6 * 2 - 2 = 22.
// Empty text returns early because the formula would give a negative width.
int Canvas::TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    return static_cast<int>(text.size()) * (kGlyphWidth + kGlyphGap) * scale - kGlyphGap * scale;
}

std::string EncodePng(const Canvas& canvas) {
    const auto width = static_cast<std::size_t>(canvas.Width());
    const auto height = static_cast<std::size_t>(canvas.Height());
    // Every scanline starts with its filter type; 0 keeps the bytes as they are.
    std::string raw;
    // One filter byte plus three bytes per pixel: 100 x 50 pixels need 50 * 301 = 15050 bytes.
    raw.reserve(height * (1 + width * 3));
    for (std::size_t y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(canvas.Pixels().data() + y * width * 3), width * 3);
    }
    // Holds the buffer's capacity going into compress2 and the packed length coming out, so the
    // resize has to follow the call.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
              Z_DEFAULT_COMPRESSION);
    packed.resize(packedSize);

    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    // The length is given explicitly because the text contains zero bytes, at the first of which a
    // plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00",
                          5); // 8 bits per channel, RGB, deflate, no filter set, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The order is fixed by the format: the header first, then the pixel data, here in a single
    // chunk, and the empty end chunk last.
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

} // namespace pianta::demo
