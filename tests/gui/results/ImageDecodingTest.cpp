// Posters and logos decoded at the size they are shown: pictures of a poster's size fit the box, and
// whatever else arrives gives no picture rather than hundreds of megabytes.

#include "gui/images/ImageDecoding.h"
#include "gui/images/JpegLayout.h"
#include "gui/images/PosterPictures.h"

#include "support/ImageBytes.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace pianta {
namespace {

using test::encodedImage;
using test::jpegClaiming;

constexpr QSize kBox(300, 425);

// A PNG whose header claims width x height (its data stays that of a small image).
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string png = encodedImage(4, 4, "PNG");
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
        ImageRefusal refusal;
    };
    constexpr ImageRefusal kNone = ImageRefusal::None, kNotImage = ImageRefusal::NotImage,
                           kTooLarge = ImageRefusal::TooLarge;
    const Case cases[] = {
        {"a poster", encodedImage(300, 425, "PNG"), {300, 425}, kNone},
        {"a small poster, scaled up", encodedImage(150, 200, "PNG"), {300, 400}, kNone},
        {"a wide picture", encodedImage(1200, 600, "PNG"), {300, 150}, kNone},
        {"a large JPEG, decoded small", encodedImage(3000, 4250, "JPG"), {300, 425}, kNone},
        {"a progressive JPEG", encodedImage(600, 850, "JPG", true), {300, 425}, kNone},
        {"nothing", "", {}, kNotImage},
        {"bytes that are no image", std::string(4096, '\x5a'), {}, kNotImage},
        {"half a picture", encodedImage(300, 425, "PNG").substr(0, 200), {}, kNotImage},
        {"wider than any poster", pngClaiming(10001, 100), {}, kTooLarge},
        {"taller than any poster", pngClaiming(100, 10001), {}, kTooLarge},
        {"a PNG whose header claims more than its data", pngClaiming(5790, 5790), {}, kNotImage},
        {"larger than any poster file",
         encodedImage(8, 8, "PNG") + std::string(kMaxImageBytes, '\0'),
         {},
         kTooLarge},
        // What a hostile site serves: a progressive frame that would take minutes and hundreds of MB.
        {"a header claiming a progressive 10000 x 6000", jpegClaiming(10000, 6000, true, 10), {}, kTooLarge},
        {"a progressive JPEG past its pixel budget", encodedImage(2100, 1000, "JPG", true), {}, kTooLarge},
        {"a JPEG of more scans than its budget",
         jpegClaiming(100, 100, true, kMaxJpegScans + 1),
         {},
         kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageRefusal refusal = ImageRefusal::None;
        const QImage image = decodeImageToFit(c.bytes, kBox, &refusal);
        if (c.size.isEmpty()) {
            EXPECT_TRUE(image.isNull()) << image.width() << "x" << image.height();
        } else {
            EXPECT_EQ(image.size(), c.size);
        }
        EXPECT_EQ(refusal, c.refusal);
    }
}

// The poster loader's decoder: a picture fitted into the poster box, or the refusal the user is told.
TEST(PosterPicturesTest, APosterDecodesToItsBoxOrSaysWhyThereIsNone) {
    const PosterPictures pictures(kBox);
    const DecodedPoster fine = pictures.decode(encodedImage(600, 850, "PNG"));
    EXPECT_EQ(fine.refusal, nullptr);
    EXPECT_EQ(PosterPictures::imageOf(fine.picture).size(), kBox);
    const DecodedPoster junk = pictures.decode(std::string(4096, 'Z'));
    EXPECT_FALSE(junk.picture.isValid());
    EXPECT_STREQ(junk.refusal, "不是图片");
    const DecodedPoster hostile = pictures.decode(jpegClaiming(10000, 6000, true, 10));
    EXPECT_FALSE(hostile.picture.isValid());
    EXPECT_STREQ(hostile.refusal, "图片过大");
    EXPECT_TRUE(PosterPictures::imageOf({}).isNull());
}

} // namespace
} // namespace pianta
