/*
 * Finds the user's desktop folder and writes a launcher for a program into a given folder, through
 * the shell's COM objects on Windows and as a text desktop entry elsewhere. Both versions of
 * writeDesktopShortcut take the path from desktopShortcutFile and turn a failed write into a
 * status with writeFailure. They don't call desktopFolder themselves: the caller passes the folder
 * in, and an empty one comes back as FolderMissing, not NoDesktopFolder. No state is kept between
 * calls.
 */
#include "core/system/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

#ifdef Q_OS_WIN
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>
#endif

namespace pianta {

std::filesystem::path desktopFolder() {
    // Qt reads the XDG user directories by the rules xdg-user-dir follows.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || QDir(folder) == QDir::home()) return {};
    return std::filesystem::path(QDir::cleanPath(folder).toStdU16String());
}

std::filesystem::path desktopShortcutFile(const std::filesystem::path& folder, const std::string& name) {
#ifdef Q_OS_WIN
    // Goes through QString because a narrow string given to a Windows path is read in the active
    // code page, not as UTF-8.
    return folder / (QString::fromStdString(name).toStdWString() + L".lnk");
#else
    return folder / (name + ".desktop");
#endif
}

namespace {

// Why a folder that exists took no file.
ShortcutStatus writeFailure(const std::filesystem::path& folder) {
    // Asked only after a write has failed, so it picks the reason to report and never prevents an
    // attempt.
    return QFileInfo(QString::fromStdU16String(folder.u16string())).isWritable()
               ? ShortcutStatus::WriteFailed
               : ShortcutStatus::NotWritable;
}

} // namespace

std::optional<std::string> desktopEntryExec(const std::string& program) {
    // Inside double quotes a backslash escapes '"', '`', '$' and '\'. The value is then a string of
    // the entry format, whose own escapes are undone first: each of those backslashes doubles again.
    // "%" starts a field code and is written "%%".
    std::string quoted = "\"";
    // Unsigned, so that the bytes of non-ASCII UTF-8 characters (0x80 and up) don't compare as
    // negative and count as control characters.
    for (unsigned char c : program) {
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        switch (c) {
        case '"':
        case '`':
        case '$':
            // Two backslashes in the file: a$b is written "a\\$b", the entry format reads that as
            // "a\$b", and unquoting gives a$b again.
            quoted += "\\\\";
            quoted += static_cast<char>(c);
            break;
        case '\\':
            // Four in the file for one in the path: the entry format halves them to two, and
            // unquoting to one.
            quoted += "\\\\\\\\";
            break;
        case '%':
            quoted += "%%";
            break;
        default:
            quoted += static_cast<char>(c);
        }
    }
    return quoted + "\"";
}

#ifdef Q_OS_WIN

ShortcutStatus writeDesktopShortcut(const std::filesystem::path& folder, const std::string& name,
                                    const std::filesystem::path& target, std::string_view) {
    if (!std::filesystem::is_directory(folder)) return ShortcutStatus::FolderMissing;
    const std::filesystem::path link = desktopShortcutFile(folder, name);
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE (COM already initialised on this thread) also succeeds and needs its own
    // CoUninitialize. When the thread has another threading model the call fails, COM stays
    // usable, and there is nothing to undo.
    const bool ownsCom = SUCCEEDED(init);
    bool written = false;
    IShellLinkW* shellLink = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shellLink)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shellLink->SetPath(target.wstring().c_str())) &&
            SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            written = SUCCEEDED(file->Save(link.wstring().c_str(), TRUE));
            file->Release();
        }
        shellLink->Release();
    }
    // Comes after both interfaces are released, as they must not outlive COM on this thread.
    if (ownsCom) CoUninitialize();
    return written ? ShortcutStatus::Made : writeFailure(folder);
}

#else

ShortcutStatus writeDesktopShortcut(const std::filesystem::path& folder, const std::string& name,
                                    const std::filesystem::path& target, std::string_view icon) {
    const std::optional<std::string> exec = desktopEntryExec(target.string());
    if (!exec) return ShortcutStatus::UnsafeTarget;
    // A line break in either text would add a key of its own to the entry, and a slash in name
    // would lead the file out of folder.
    for (std::string_view text : {std::string_view(name), icon})
        for (unsigned char c : text)
            if (c < 0x20 || c == 0x7F || c == '/') return ShortcutStatus::UnsafeTarget;
    if (!std::filesystem::is_directory(folder)) return ShortcutStatus::FolderMissing;
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Version=1.0\n"
                              "Name=" +
                              name +
                              "\n"
                              "Exec=" +
                              *exec +
                              "\n"
                              "Icon=" +
                              std::string(icon) +
                              "\n"
                              "Terminal=false\n";
    const std::filesystem::path file = desktopShortcutFile(folder, name);
    // Written whole or not at all: a temporary file renamed over the old entry.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) return writeFailure(folder);
    // The result needs no check here: QSaveFile remembers a failed write, and commit then returns
    // false and leaves the old entry as it was.
    out.write(entry.data(), static_cast<qint64>(entry.size()));
    if (!out.commit()) return writeFailure(folder);
    // Desktops start only entries that are marked executable on the desktop folder.
    QFile::setPermissions(out.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);
    return ShortcutStatus::Made;
}

#endif

} // namespace pianta
