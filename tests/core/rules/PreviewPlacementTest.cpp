#include "core/rules/PreviewPlacement.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

TEST(PreviewPlacementTest, BesideTheMainWindowWhereTheScreenAllows) {
    struct Case {
        const char* name;
        int screenWidth, mainLeft, mainWidth, previewLeft, previewWidth;
        int expected;
    };
    const Case cases[] = {
        {"wide screen: to the left", 1366, 500, 840, 0, 308, 192},
        {"near the left edge: to the right", 1366, 100, 840, 0, 308, 940},
        {"narrow screen, far from the edge: stays", 1024, 400, 840, 400, 308, 400},
        // Neither side has room: inside the screen's right edge rather than past it.
        {"narrow screen, near the edge: to the right, inside the screen", 1024, 200, 840, 400, 308, 716},
        {"main window centred on a wide screen: to the right, inside the screen", 1366, 263, 840, 0, 308, 1058},
        {"main window partly off the left edge: inside the screen", 1366, -200, 840, 0, 308, 640},
        {"exactly one preview width from the edge: to the left", 1366, 308, 840, 0, 308, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placePreview(c.screenWidth, c.mainLeft, c.mainWidth, c.previewLeft, c.previewWidth), c.expected);
    }
}

} // namespace
} // namespace pianta
