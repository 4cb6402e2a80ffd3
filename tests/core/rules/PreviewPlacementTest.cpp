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
        {"narrow screen, near the edge: to the right", 1024, 200, 840, 400, 308, 1040},
        {"exactly one preview width from the edge: to the left", 1366, 308, 840, 0, 308, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placePreview(c.screenWidth, c.mainLeft, c.mainWidth, c.previewLeft, c.previewWidth), c.expected);
    }
}

} // namespace
} // namespace pianta
