// The window-system platform the program asks for, by the session it starts in.

#include "core/rules/PlatformChoice.h"

#include <gtest/gtest.h>

#include <vector>

namespace pianta {
namespace {

// Gives platformFor a session and the program's arguments and compares the platform name it
// returns. With a Wayland session, an X display leads to "xcb" and its absence to "wayland". The
// result is empty when the user already chose a platform, by variable or argument, or when the
// session isn't Wayland.
TEST(PlatformChoiceTest, AWaylandSessionWithXWaylandRunsThroughIt) {
    const struct Case {
        const char* what;
        // In order: the Wayland display, the X display, the session type and the platform the user
        // asked for. Either the first or the third is enough to mark a Wayland session.
        Session session;
        std::vector<std::string_view> arguments;
        std::string platform;
    } cases[] = {
        {"X11 session", {"", ":0", "x11", ""}, {}, ""},
        {"Wayland session with XWayland", {"wayland-0", ":1", "wayland", ""}, {}, "xcb"},
        {"a Wayland display without a session type", {"wayland-0", ":1", "", ""}, {}, "xcb"},
        {"a session type without the display variable", {"", ":1", "wayland", ""}, {}, "xcb"},
        {"pure Wayland", {"wayland-0", "", "wayland", ""}, {}, "wayland"},
        {"pure Wayland without a session type", {"wayland-0", "", "", ""}, {}, "wayland"},
        {"the user asked for Wayland", {"wayland-0", ":1", "wayland", "wayland"}, {}, ""},
        {"the user asked for X11 by name", {"wayland-0", ":1", "wayland", "xcb"}, {}, ""},
        {"Qt's -platform argument", {"wayland-0", ":1", "wayland", ""}, {"-platform", "wayland"}, ""},
        {"the same with two dashes", {"wayland-0", ":1", "wayland", ""}, {"--platform", "wayland"}, ""},
        {"other arguments", {"wayland-0", ":1", "wayland", ""}, {"--site", "http://127.0.0.1/"}, "xcb"},
        {"no session at all (Windows, a console)", {"", "", "", ""}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platformFor(c.session, c.arguments), c.platform);
    }
}

} // namespace
} // namespace pianta
