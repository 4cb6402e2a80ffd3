// What a JPEG's markers say of its decoding cost, and the budgets a poster must keep: read from
// headers that claim a size, a coding and a number of scans, and from real JPEGs.

#include "gui/images/JpegLayout.h"

#include "support/ImageBytes.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::encodedImage;
using test::jpegClaiming;

TEST(JpegLayoutTest, ReadsTheFrameAndCountsTheScans) {
    const struct {
        const char* name;
        std::string bytes;
        JpegLayout layout;
        // Where an encoder chose the number of scans, the exact count may differ between its
        // versions, so only a lower bound is checked.
        bool atLeastScans; // scans is a floor (an encoder's choice)
    } cases[] = {
        {"progressive, claimed", jpegClaiming(10000, 6000, true, 3), {true, true, 10000, 6000, 3}, false},
        {"baseline, claimed", jpegClaiming(640, 480, false, 1), {true, false, 640, 480, 1}, false},
        {"stuffed bytes and restarts are no markers",
         jpegClaiming(8, 8, false, 2),
         {true, false, 8, 8, 2},
         false},
        {"cut short", jpegClaiming(300, 200, true, 5).substr(0, 40), {true, true, 300, 200, 1}, true},
        {"a real baseline JPEG", encodedImage(120, 80, "JPG"), {true, false, 120, 80, 1}, false},
        {"a real progressive JPEG", encodedImage(120, 80, "JPG", true), {true, true, 120, 80, 2}, true},
        {"a PNG", encodedImage(120, 80, "PNG"), {}, false},
        {"nothing", "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader must cope with bytes that stop early. The case cut to 40 bytes still has its
        // frame header, so size and coding are expected, but of the five claimed scans only one at
        // least. Bytes that are no JPEG give the default layout.
        const JpegLayout layout = readJpegLayout(c.bytes);
        EXPECT_EQ(layout.isJpeg, c.layout.isJpeg);
        EXPECT_EQ(layout.progressive, c.layout.progressive);
        EXPECT_EQ(layout.width, c.layout.width);
        EXPECT_EQ(layout.height, c.layout.height);
        if (c.atLeastScans)
            EXPECT_GE(layout.scans, c.layout.scans);
        else
            EXPECT_EQ(layout.scans, c.layout.scans);
    }
}

TEST(JpegLayoutTest, BufferedFramesAndScansHaveTheirBudgets) {
    // The pixel budget lies at 2000 x 1000 = 2,000,000, which still passes; 2001 x 1000 =
    // 2,001,000 does not. It counts for progressive frames and for baseline ones of several scans,
    // while 10000 x 6000 in a single baseline scan passes.
    const struct {
        const char* name;
        JpegLayout layout;
        bool within;
    } cases[] = {
        {"a poster, progressive", {true, true, 600, 850, 10}, true},
        {"progressive at the pixel budget", {true, true, 2000, 1000, 10}, true},
        {"progressive past the pixel budget", {true, true, 2001, 1000, 10}, false},
        {"the hostile poster", {true, true, 10000, 6000, 10}, false},
        {"baseline in one scan decodes small at any size", {true, false, 10000, 6000, 1}, true},
        {"baseline in several scans is buffered", {true, false, 2001, 1000, 3}, false},
        {"scans at their budget", {true, true, 100, 100, kMaxJpegScans}, true},
        {"scans past their budget", {true, true, 100, 100, kMaxJpegScans + 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Judged from the layout's numbers alone, with no image bytes, so each limit can be tried
        // at its exact edge.
        EXPECT_EQ(jpegWithinBudget(c.layout), c.within);
    }
}

} // namespace
} // namespace pianta
