/*
 * Checks the arithmetic that keeps a window's frame on the screen, using plain rectangles so that
 * no window or real screen is needed. A frame is fitted into one area, centred in one, or restored
 * against a list of areas, where it must first be matched to a screen. The least size is passed
 * along each time and outranks the area when the two conflict. The last test covers the text form
 * in which a frame is saved, which has to read back to the same value.
 */
#include "core/rules/WindowPlacement.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// A screen of 1366 x 768 with a panel of 24 pixels at the bottom.
constexpr QRect kAvailable(0, 0, 1366, 744);
// Smaller than the available area both ways, so it decides nothing unless a case brings a larger
// least size or a smaller screen.
constexpr QSize kLeast(650, 450);

// The size is settled before the position, since the room left for moving depends on it.
TEST(WindowPlacementTest, TheFrameLiesWhollyInTheAvailableArea) {
    struct Case {
        const char* name;
        QRect frame;
        QSize least;
        QRect available;
        QRect expected;
    };
    // A frame past the edge moves back just far enough: 1366 - 840 = 526 and 744 - 458 = 286. On
    // the 683 x 496 screen the width shrinks to 683, while the height fits and the top moves to
    // 496 - 458 = 38. A least size of 800 x 600 is kept there even though it sticks out, with the
    // top left corner at 0, 0.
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
    // Half of what is left over on each side: (1366 - 840) / 2 = 263 and (744 - 458) / 2 = 143.
    EXPECT_EQ(centreFrame({50, 50, 840, 458}, kLeast, kAvailable), QRect(263, 143, 840, 458));
    // Taller than the area (a frame grown at scale 2 on a small screen): the area's size, from its top.
    EXPECT_EQ(centreFrame({300, 300, 1680, 916}, kLeast, kAvailable), QRect(0, 0, 1366, 744));
    // The least size raises the frame to 900 x 800. Plain centring would give top (744 - 800) / 2
    // = -28, which is held at 0 to keep the title bar in reach.
    EXPECT_EQ(centreFrame({0, 0, 840, 458}, {900, 800}, kAvailable), QRect(233, 0, 900, 800));
}

TEST(WindowPlacementTest, ARestoredFrameGoesOnAScreenThatExists) {
    // The primary screen with a panel, and a second one to its right.
    const QRect twoScreens[] = {kAvailable, {1366, 0, 1920, 1080}};
    struct Case {
        const char* name;
        QRect frame;
        // A span does not own its areas, so the array above has to outlive the cases.
        std::span<const QRect> available;
        QRect expected;
    };
    // The frame across both screens has 166 of its 900 pixels on the first and 734 on the second,
    // so it goes to the second, at left 1366. One that touches no area is centred on the first of
    // the list: (1366 - 900) / 2 = 233 and (744 - 500) / 2 = 122.
    const Case cases[] = {
        {"on the primary screen: stays", {50, 60, 900, 500}, twoScreens, {50, 60, 900, 500}},
        {"on the second screen: stays there", {1500, 100, 900, 500}, twoScreens, {1500, 100, 900, 500}},
        {"across both: onto the one it mostly covers",
         {1200, 100, 900, 500},
         twoScreens,
         {1366, 100, 900, 500}},
        {"its screen is gone: centred on the primary",
         {2000, 100, 900, 500},
         {twoScreens, 1},
         {233, 122, 900, 500}},
        {"larger than what is left: as large as the area",
         {1400, 0, 1800, 1000},
         {twoScreens, 1},
         {0, 0, 1366, 744}},
        {"title bar above the screen: moved down", {100, -30, 900, 500}, twoScreens, {100, 0, 900, 500}},
        {"no screens: as it was", {2000, 100, 900, 500}, {}, {2000, 100, 900, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restoredFrame(c.frame, kLeast, c.available), c.expected);
    }
}

TEST(WindowPlacementTest, ASavedFrameReadsBackAndAnythingElseIsRefused) {
    // The position may be negative, as a frame can hang over an edge; only the size has to be
    // positive.
    const SavedFrame saved{{-20, 35, 1024, 600}, true};
    EXPECT_EQ(savedFrameText(saved), "-20 35 1024 600 1");
    EXPECT_EQ(savedFrameFrom(savedFrameText(saved)), saved);
    EXPECT_EQ(savedFrameFrom("50 50 840 458 0"), (SavedFrame{{50, 50, 840, 458}, false}));
    // The format is strict: five fields with single blanks between them, nothing after the last,
    // and a flag of 0 or 1. A size of zero or less and a position as far out as 99999999 are
    // refused too.
    for (const char* bad : {"", "50 50 840 458", "50 50 840 458 2", "50 50 0 458 0", "50 50 840 -1 0",
                            "50  50 840 458 0", "50 50 840 458 0 ", "a b c d e", "99999999 0 840 458 0"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(savedFrameFrom(bad), std::nullopt);
    }
}

} // namespace
} // namespace pianta
