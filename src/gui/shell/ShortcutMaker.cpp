#include "gui/shell/ShortcutMaker.h"

#include "core/system/DesktopShortcut.h"
#include "gui/widgets/Artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace pianta {
namespace {

#ifndef Q_OS_WIN
// The size of the icon a copy that is not installed puts into the user's icon theme.
constexpr int kThemeIconSize = 256;

QString themeIconPath(const char* size, const char* extension) {
    return QStringLiteral("icons/hicolor/%1/apps/%2.%3")
        .arg(QString::fromLatin1(size), QString::fromUtf8(kApplicationId.data(), kApplicationId.size()),
             QString::fromLatin1(extension));
}

// Puts the program's icon where the desktop looks for it by name, unless an installed one is there.
void ensureThemeIcon() {
    for (const QString& installed : {themeIconPath("scalable", "svg"), themeIconPath("256x256", "png")})
        if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, installed).isEmpty()) return;
    const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(themeIconPath("256x256", "png"));
    // Without an icon the shortcut still works; the desktop then shows a plain one.
    if (QDir().mkpath(QFileInfo(file).absolutePath()))
        programIcon().pixmap(kThemeIconSize, kThemeIconSize).save(file, "PNG");
}
#endif

} // namespace

bool makeDesktopShortcut(const std::filesystem::path& program) {
    const std::optional<std::filesystem::path> desktop = desktopFolder();
    if (!desktop) return false;
#ifndef Q_OS_WIN
    // The .lnk of Windows takes its icon from the program itself.
    ensureThemeIcon();
#endif
    return writeDesktopShortcut(*desktop, kShortcutName, program);
}

} // namespace pianta
