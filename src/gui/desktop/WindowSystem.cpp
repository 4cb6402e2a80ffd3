#include "gui/desktop/WindowSystem.h"

namespace pianta {

WindowSystem WindowSystem::ofPlatform(const QString& platformName) {
    // Qt's Wayland platforms: "wayland", "wayland-egl", "wayland-generic", ...
    if (platformName.startsWith(QLatin1String("wayland"))) return wayland();
    return {};
}

} // namespace pianta
