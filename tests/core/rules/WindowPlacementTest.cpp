#include "core/rules/WindowPlacement.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// A screen of 1366 x 768 with a panel of 24 pixels at the bottom.
constexpr QRect kAvailable(0, 0, 1366, 744);
constexpr QSize kLeast(650, 450);

TEST(WindowPlacementTest, TheFrameLiesWhollyInTheAvailableArea) {
    struct Case {
        const char* name;
        QRect frame;
        QSize least;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {"inside: stays", {50, 50, 840, 458}, kLeast, kAvailable, {50, 50, 840, 458}},
        {"past the right and bottom edges: moved back",
         {900, 500, 840, 458},
         kLeast,
         kAvailable,
         {526, 286, 840, 458}},
        {"title bar above the screen: moved down",
         {100, -40, 840, 458},
         kLeast,
         kAvailable,
         {100, 0, 840, 458}},
        {"larger than the area: as large as the area",
         {0, 0, 1600, 900},
         kLeast,
         kAvailable,
         {0, 0, 1366, 744}},
        {"a small screen at scale 1.5 (683 x 496)",
         {50, 50, 840, 458},
         kLeast,
         {0, 0, 683, 496},
         {0, 38, 683, 458}},
        {"least larger than the area: top left inside",
         {-100, -100, 840, 458},
         {800, 600},
         {0, 0, 683, 496},
         {0, 0, 800, 600}},
        {"a second screen to the right",
         {1300, 50, 840, 458},
         kLeast,
         {1366, 0, 1920, 1080},
         {1366, 50, 840, 458}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitFrame(c.frame, c.least, c.available), c.expected);
    }
}

TEST(WindowPlacementTest, CentredFramesKeepTheirTitleBarOnTheScreen) {
    EXPECT_EQ(centreFrame({50, 50, 840, 458}, kLeast, kAvailable), QRect(263, 143, 840, 458));
    // Taller than the area (a frame grown at scale 2 on a small screen): the area's size, from its top.
    EXPECT_EQ(centreFrame({300, 300, 1680, 916}, kLeast, kAvailable), QRect(0, 0, 1366, 744));
    EXPECT_EQ(centreFrame({0, 0, 840, 458}, {900, 800}, kAvailable), QRect(233, 0, 900, 800));
}

} // namespace
} // namespace pianta
