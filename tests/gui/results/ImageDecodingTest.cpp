// Posters and logos decoded at the size they are shown: pictures of a poster's size fit the box, and
// whatever else arrives gives no picture rather than hundreds of megabytes.

#include "gui/images/ImageDecoding.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace pianta {
namespace {

constexpr QSize kBox(300, 425);

std::string encoded(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A PNG whose header claims width x height (its data stays that of a small image).
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = encoded(4, 4, "PNG");
    auto put = [&png](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(16, width); // IHDR data starts after the signature (8), length (4) and type (4)
    put(20, height);
    const auto* ihdr = reinterpret_cast<const Bytef*>(png.data() + 12);
    put(29, static_cast<std::uint32_t>(crc32(0, ihdr, 17))); // type and data
    return png;
}

TEST(ImageDecodingTest, OnlyPicturesOfAPosterSizeAreDecodedAndTheyFitTheBox) {
    struct Case {
        const char* name;
        std::string bytes;
        QSize size; // empty: no picture
    };
    const Case cases[] = {
        {"a poster", encoded(300, 425, "PNG"), {300, 425}},
        {"a small poster, scaled up", encoded(150, 200, "PNG"), {300, 400}},
        {"a wide picture", encoded(1200, 600, "PNG"), {300, 150}},
        {"a large JPEG, decoded small", encoded(3000, 4250, "JPG"), {300, 425}},
        {"nothing", "", {}},
        {"bytes that are no image", std::string(4096, '\x5a'), {}},
        {"half a picture", encoded(300, 425, "PNG").substr(0, 200), {}},
        {"wider than any poster", pngClaiming(10001, 100), {}},
        {"taller than any poster", pngClaiming(100, 10001), {}},
        {"a PNG too large to decode whole", pngClaiming(5790, 5790), {}},
        {"larger than any poster file", encoded(8, 8, "PNG") + std::string(kMaxImageBytes, '\0'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = decodeImageToFit(c.bytes, kBox);
        if (c.size.isEmpty()) {
            EXPECT_TRUE(image.isNull()) << image.width() << "x" << image.height();
        } else {
            EXPECT_EQ(image.size(), c.size);
        }
    }
}

} // namespace
} // namespace pianta
