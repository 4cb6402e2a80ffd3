/*
 * Feeds DecodePoster generated byte strings and checks that it returns a picture only for a
 * complete image within the poster limits. Well-formed input comes from encoding a plain image in
 * memory. Oversized input is a tiny image with a rewritten header, so no huge picture has to be
 * built.
 */
#include "results/PosterImage.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace pianta {
namespace {

// The buffer writes into bytes and must be open for writing before save can use it.
std::string Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A PNG whose header claims width x height (its data stays that of a small image).
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = Png(4, 4);
    // Writes a big-endian 32-bit number, as PNG requires: 10001 is 0x2711 and becomes 00 00 27 11.
    auto put = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width); // IHDR data starts after the signature (8), length (4) and type (4)
    put(20, height);
    const auto* ihdr = reinterpret_cast<const Bytef*>(png.data() + 12);
    // Computed after both sizes are written. It covers 4 type and 13 data bytes from offset 12, so
    // it belongs at 12 + 17 = 29. A stale checksum could get the image refused as damaged, without
    // its size being tested.
    put(29, static_cast<std::uint32_t>(crc32(0, ihdr, 17))); // type and data
    return png;
}

TEST(PosterImageTest, OnlyPicturesOfAPosterSizeAreDecoded) {
    struct Case {
        const char* name;
        std::string bytes;
        bool decoded;
    };
    const Case cases[] = {
        {"a poster", Png(300, 425), true},
        {"nothing", "", false},
        {"bytes that are no image", std::string(4096, '\x5a'), false},
        {"half a picture", Png(300, 425).substr(0, 200), false},
        {"wider than any poster", PngClaiming(10001, 100), false},
        {"taller than any poster", PngClaiming(100, 10001), false},
        {"larger than any poster file", Png(8, 8) + std::string(kMaxPosterBytes, '\0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!DecodePoster(c.bytes).isNull(), c.decoded);
    }
}

} // namespace
} // namespace pianta
