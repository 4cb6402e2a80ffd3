// The screen-edge rule, one poll at a time: a 840 x 458 window on a screen 1366 wide.

#include "core/rules/DockRule.h"

#include <gtest/gtest.h>

namespace pianta {
namespace {

// Runs dockStep on one window position, pointer position and docked edge per row, and compares the
// position and edge it returns; a second table checks touchedEdge alone. No state lives between
// rows, because the docked edge goes in as an argument and comes back in the result. Only the
// screen's width is passed, so top, left and right are the edges that can hold the window.
constexpr int kScreenWidth = 1366;
// A window flush with the right edge has its left at 1366 - 840 = 526.
constexpr int kWidth = 840;
// Hidden at the top, the window sits at 4 - 458 = -454, which leaves a strip of 4 pixels on the
// screen.
constexpr int kHeight = 458;

struct DockCase {
    const char* what;
    QPoint windowAt;
    QPoint pointer;
    // The state before the poll: None for a window that is not hidden, otherwise the edge it is
    // hidden at.
    DockEdge docked;
    QPoint expectedAt;
    DockEdge expectedDocked;
};

// A hidden window is expected to stay where it is found, not at the computed spot: with 45 pixels
// showing it remains at 45 - 458 = -413 and is not moved to -454. The whole visible part brings it
// back, so a pointer at y 30 counts there.
const DockCase kCases[] = {
    {"top edge, pointer away: hides upwards",
     {300, 0},
     {100, 700},
     DockEdge::None,
     {300, 4 - kHeight},
     DockEdge::Top},
    {"hidden at the top, pointer away: stays",
     {300, 4 - kHeight},
     {100, 700},
     DockEdge::Top,
     {300, 4 - kHeight},
     DockEdge::Top},
    {"hidden at the top where the window manager kept 45 pixels showing: it stays there",
     {300, 45 - kHeight},
     {100, 700},
     DockEdge::Top,
     {300, 45 - kHeight},
     DockEdge::Top},
    {"kept 45 pixels showing, pointer on that part: back at top 0",
     {300, 45 - kHeight},
     {500, 30},
     DockEdge::Top,
     {300, 0},
     DockEdge::None},
    {"kept 84 pixels showing at the left, pointer on that part: back at left 0",
     {84 - kWidth, 200},
     {60, 300},
     DockEdge::Left,
     {0, 200},
     DockEdge::None},
    {"hidden at the top, pointer in the strip: back at top 0",
     {300, 4 - kHeight},
     {500, 2},
     DockEdge::Top,
     {300, 0},
     DockEdge::None},
    {"left beyond the edge: hides to the left",
     {-10, 200},
     {1000, 700},
     DockEdge::None,
     {4 - kWidth, 200},
     DockEdge::Left},
    {"hidden at the left, pointer in the strip: back at left 0",
     {4 - kWidth, 200},
     {2, 300},
     DockEdge::Left,
     {0, 200},
     DockEdge::None},
    {"right edge exactly at the screen's edge: hides to the right",
     {kScreenWidth - kWidth, 200},
     {10, 10},
     DockEdge::None,
     {kScreenWidth - 4, 200},
     DockEdge::Right},
    {"hidden at the right, pointer in the strip: back against the edge",
     {kScreenWidth - 4, 200},
     {kScreenWidth - 2, 300},
     DockEdge::Right,
     {kScreenWidth - kWidth, 200},
     DockEdge::None},
    {"top-left corner: the top wins, left stays 0",
     {0, 0},
     {1000, 700},
     DockEdge::None,
     {0, 4 - kHeight},
     DockEdge::Top},
    {"pointer on the right border line counts as inside",
     {300, 0},
     {300 + kWidth, 100},
     DockEdge::None,
     {300, 0},
     DockEdge::None},
    {"pointer on the bottom border line counts as inside",
     {300, 0},
     {400, kHeight},
     DockEdge::None,
     {300, 0},
     DockEdge::None},
    {"pointer one pixel right of the window is outside",
     {300, 0},
     {301 + kWidth, 100},
     DockEdge::None,
     {300, 4 - kHeight},
     DockEdge::Top},
    {"free window away from the edges: nothing changes",
     {200, 100},
     {10, 700},
     DockEdge::None,
     {200, 100},
     DockEdge::None},
    {"pointer inside a free window: nothing changes",
     {200, 100},
     {300, 200},
     DockEdge::None,
     {200, 100},
     DockEdge::None},
};

TEST(DockRuleTest, OnePollPerCase) {
    for (const DockCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // QRect::right() is left + width - 1, here 300 + 840 - 1 = 1139, yet the rows expect x =
        // 1140 to count as inside and 1141 as outside. QRect::contains alone would therefore fail
        // the border rows.
        const DockResult result =
            dockStep(c.pointer, QRect(c.windowAt, QSize(kWidth, kHeight)), kScreenWidth, c.docked);
        EXPECT_EQ(result.topLeft, c.expectedAt);
        EXPECT_EQ(result.docked, c.expectedDocked);
    }
}

// Where the window hides when the pointer leaves it, and whether there is anything to watch for at all.
TEST(DockRuleTest, TheEdgeAFrameTouches) {
    // An edge counts as touched when the window reaches or passes it: left -20 is Left, while on
    // the right 526 touches and 525 ends one pixel short.
    const struct {
        QPoint windowAt;
        DockEdge edge;
    } cases[] = {
        {{0, 0}, DockEdge::Top}, // in the corner the top wins
        {{-20, 100}, DockEdge::Left},
        {{kScreenWidth - kWidth, 100}, DockEdge::Right},
        {{kScreenWidth - kWidth + 30, 0}, DockEdge::Top},
        {{1, 1}, DockEdge::None},
        {{kScreenWidth - kWidth - 1, 100}, DockEdge::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowAt.x() << "," << c.windowAt.y());
        EXPECT_EQ(touchedEdge(QRect(c.windowAt, QSize(kWidth, kHeight)), kScreenWidth), c.edge);
    }
}

} // namespace
} // namespace pianta
