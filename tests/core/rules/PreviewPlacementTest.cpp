#include "core/rules/PreviewPlacement.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// The preview's client area at full size and a usual window frame around it: 312 x 458 in all.
constexpr QSize kClient(304, 428);
constexpr QMargins kFrame(4, 26, 4, 4);

// The main window's frame at its first size.
QRect mainAt(int left, int top) {
    return {left, top, 840, 458};
}

TEST(PreviewPlacementTest, BesideTheMainWindowBelowAboveShrunkOrOverTheList) {
    struct Case {
        const char* name;
        QRect available;
        QRect main;
        QRect list;
        QRect frame;
        QSize client;
    };
    const QRect wide(0, 0, 1366, 768);
    const QRect tall(0, 0, 1024, 1080);
    const Case cases[] = {
        {"room on the left", wide, mainAt(500, 60), {}, {188, 60, 312, 458}, kClient},
        {"near the left edge: on the right", wide, mainAt(100, 60), {}, {940, 60, 312, 458}, kClient},
        {"a tall screen: below", tall, mainAt(92, 50), {}, {92, 508, 312, 458}, kClient},
        {"a tall screen, the window low: above", tall, mainAt(92, 600), {}, {92, 142, 312, 458}, kClient},
        // Centred on 1366 x 768: 263 pixels each side, shrunk to fit the left one.
        {"centred on a wide screen: shrunk on the left",
         wide,
         mainAt(263, 155),
         {},
         {0, 155, 263, 389},
         {255, 359}},
        {"a panel on the left: beside it, shrunk",
         {40, 0, 1326, 768},
         mainAt(300, 60),
         {},
         {40, 60, 260, 384},
         {252, 354}},
        // Centred on 1024 x 768: no side leaves half its size; over the list's right part.
        {"centred on a narrow screen: over the list",
         {0, 0, 1024, 768},
         mainAt(92, 155),
         {100, 200, 672, 380},
         {516, 200, 256, 380},
         {248, 350}},
        {"maximised: over the list", wide, wide, {8, 40, 1200, 700}, {896, 40, 312, 458}, kClient},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewPlace place = placePreview(c.available, c.main, c.list, kClient, kFrame);
        EXPECT_EQ(place.frame, c.frame);
        EXPECT_EQ(place.client, c.client);
        EXPECT_TRUE(c.available.contains(place.frame)) << "wholly on the screen";
        EXPECT_EQ(place.frame.size(), place.client + QSize(8, 30));
        // Clear of the main window, or on its list where there is no room beside it.
        EXPECT_TRUE(!place.frame.intersects(c.main) || c.list.contains(place.frame));
    }
}

} // namespace
} // namespace pianta
