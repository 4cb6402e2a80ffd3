#pragma once
// What the window system lets the program do with its windows. Under X11 (XWayland too) and on Windows
// the program places them where it likes, reads the pointer anywhere on the screen and draws them
// translucent. In a native Wayland session the compositor places every window and tells no program where
// a window or the pointer is, and Qt's Wayland platform draws no window translucent; there the program
// goes without edge auto-hide and transparency (the settings page says why), shows the poster inside its
// window, and is brought forward by the compositor's activation.

#include <QString>

namespace pianta {

struct WindowSystem {
    bool placesWindows = true;      // window positions and the pointer's are the program's to know and set
    bool translucentWindows = true; // a window's opacity can be set

    // The window system of the Qt platform in use (QGuiApplication::platformName()).
    static WindowSystem ofPlatform(const QString& platformName);
    // A native Wayland session's.
    static WindowSystem wayland() { return {false, false}; }
};

// Why what the window system does not allow is not there, as the settings page and the option boxes
// say it.
inline constexpr const char* kNoEdgeHideHere = "Wayland 会话中程序不能得知窗口和鼠标的位置，贴边隐藏不可用";
inline constexpr const char* kNoTransparencyHere = "Wayland 会话中窗口不能设为透明";

} // namespace pianta
