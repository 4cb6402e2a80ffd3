/*
 * Lets the user's own choice end the decision first, then tests for a Wayland session, and only
 * there looks at the X11 display.
 */
#include "core/rules/PlatformChoice.h"

#include <algorithm>

namespace pianta {

std::string platformFor(const Session& session, std::span<const std::string_view> arguments) {
    const bool platformArgument = std::any_of(arguments.begin(), arguments.end(), [](std::string_view a) {
        return a == "-platform" || a == "--platform";
    });
    if (!session.chosenPlatform.empty() || platformArgument) return {};
    // Either sign is enough; a session with neither gets the empty answer.
    const bool wayland = !session.waylandDisplay.empty() || session.sessionType == "wayland";
    if (!wayland) return {};
    return session.x11Display.empty() ? "wayland" : "xcb";
}

} // namespace pianta
