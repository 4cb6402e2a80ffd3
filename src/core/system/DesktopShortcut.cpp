/*
 * Puts a launcher for a program on the desktop, in the form the platform expects. desktopFolder
 * finds a folder that can be passed on; writeDesktopShortcut has one body per platform, chosen at
 * build time, and both refuse a folder that is not there. The Windows body has the shell's COM
 * object save the link and ignores the icon argument. The other body composes the entry's text
 * itself, so it has desktopEntryExec quote the target and checks name and icon before a file is
 * touched.
 */
#include "core/system/DesktopShortcut.h"

#include <QDir>
#include <QFile>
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

std::optional<std::filesystem::path> desktopFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt can name a desktop folder that does not exist on disk, hence the second test.
    if (folder.isEmpty() || !QDir(folder).exists()) return std::nullopt;
    return std::filesystem::path(folder.toStdU16String());
}

std::optional<std::string> desktopEntryExec(const std::string& program) {
    // Inside double quotes a backslash escapes '"', '`', '$' and '\'. The value is then a string of
    // the entry format, whose own escapes are undone first: each of those backslashes doubles again.
    // "%" starts a field code and is written "%%".
    std::string quoted = "\"";
    // The bytes are taken unsigned: as signed char, the bytes of a UTF-8 letter would be negative,
    // fall below 0x20 and have the whole path refused.
    for (unsigned char c : program) {
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        switch (c) {
        case '"':
        case '`':
        case '$':
            // For /a$b the value holds two backslashes before the dollar; the entry format leaves
            // one, and unquoting gives /a$b back.
            quoted += "\\\\";
            quoted += static_cast<char>(c);
            break;
        case '\\':
            // Four backslashes for one: the entry format halves them to two, unquoting to one.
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

bool writeDesktopShortcut(const std::filesystem::path& folder, const std::string& name,
                          const std::filesystem::path& target, std::string_view) {
    if (!std::filesystem::is_directory(folder)) return false;
    const std::filesystem::path link = folder / (QString::fromStdString(name).toStdWString() + L".lnk");
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // A successful initialisation, S_FALSE included, must be balanced by CoUninitialize. When the
    // thread already uses another threading model the call fails, yet COM is usable and must be
    // left as it is.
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
    // Both interfaces are released by now, as they must be before COM is closed.
    if (ownsCom) CoUninitialize();
    return written;
}

#else

bool writeDesktopShortcut(const std::filesystem::path& folder, const std::string& name,
                          const std::filesystem::path& target, std::string_view icon) {
    const std::optional<std::string> exec = desktopEntryExec(target.string());
    if (!exec || !std::filesystem::is_directory(folder)) return false;
    // A line break in either text would add a line of its own to the entry, and a slash in name
    // would lead the file out of folder.
    for (std::string_view text : {std::string_view(name), icon})
        for (unsigned char c : text)
            if (c < 0x20 || c == 0x7F || c == '/') return false;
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
    const std::filesystem::path file = folder / (name + ".desktop");
    // Written whole or not at all: a temporary file renamed over the old entry.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(entry.data(), static_cast<qint64>(entry.size()));
    // commit also fails when the write before it did, so this one test covers both.
    if (!out.commit()) return false;
    // Desktops start only entries that are marked executable on the desktop folder.
    QFile::setPermissions(out.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);
    return true;
}

#endif

} // namespace pianta
