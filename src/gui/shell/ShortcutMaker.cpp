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

ShortcutOutcome makeDesktopShortcut(const std::filesystem::path& program) {
    const std::filesystem::path desktop = desktopFolder();
    if (desktop.empty()) return {ShortcutStatus::NoDesktopFolder, {}};
    const std::filesystem::path file = desktopShortcutFile(desktop, kShortcutName);
    if (!std::filesystem::is_directory(desktop)) return {ShortcutStatus::FolderMissing, file};
#ifndef Q_OS_WIN
    // The .lnk of Windows takes its icon from the program itself.
    ensureThemeIcon();
#endif
    return {writeDesktopShortcut(desktop, kShortcutName, program), file};
}

QString shortcutOutcomeText(const ShortcutOutcome& outcome) {
    const QString file = QDir::toNativeSeparators(QString::fromStdU16String(outcome.file.u16string()));
    const QString folder =
        QDir::toNativeSeparators(QString::fromStdU16String(outcome.file.parent_path().u16string()));
    const QString notMade = QStringLiteral("无法在桌面创建快捷方式：");
    switch (outcome.status) {
    case ShortcutStatus::Made:
        return QStringLiteral("已在桌面创建快捷方式“%1”：\n%2").arg(QString::fromUtf8(kShortcutName), file);
    case ShortcutStatus::NoDesktopFolder:
        return notMade + QStringLiteral("系统没有设置桌面文件夹。");
    case ShortcutStatus::FolderMissing:
        return notMade + QStringLiteral("桌面文件夹 %1 不存在。").arg(folder);
    case ShortcutStatus::NotWritable:
        return notMade + QStringLiteral("没有写入桌面文件夹 %1 的权限。").arg(folder);
    case ShortcutStatus::UnsafeTarget:
        return notMade + QStringLiteral("程序所在的路径含有快捷方式无法记下的字符。");
    case ShortcutStatus::WriteFailed:
        break;
    }
    return notMade + QStringLiteral("写入 %1 失败。").arg(file);
}

} // namespace pianta
