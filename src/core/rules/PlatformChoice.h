#pragma once
// Which of Qt's window-system platforms the program asks for, from the session it was started in. Pure,
// so that every case can be tested without a session.
//
// In a Wayland session the compositor places every window and tells no program where a window or the
// pointer is: edge auto-hide, the poster placed beside the window and transparency cannot work there.
// Where the session has XWayland the program runs through it, and all of them work; the user's own
// choice of platform (QT_QPA_PLATFORM, or Qt's -platform argument) always stands; a Wayland session
// without XWayland gets Qt's Wayland platform (which Qt would not pick by itself where the session type
// is not set).

#include <span>
#include <string>
#include <string_view>

namespace pianta {

struct Session {
    std::string_view waylandDisplay; // WAYLAND_DISPLAY
    std::string_view x11Display;     // DISPLAY (XWayland's, in a Wayland session)
    std::string_view sessionType;    // XDG_SESSION_TYPE
    std::string_view chosenPlatform; // QT_QPA_PLATFORM
};

// The platform to ask Qt for ("xcb" or "wayland"), or empty for Qt's own choice. arguments: the command line
// without the program's name.
std::string platformFor(const Session& session, std::span<const std::string_view> arguments);

} // namespace pianta
