#include "core/config/DataLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

#include <vector>

#ifdef Q_OS_WIN
#include <shlobj.h>
#include <windows.h>
#endif

namespace pianta {
namespace {

namespace fs = std::filesystem;

QString qtPath(const fs::path& path) {
    return QString::fromStdU16String(path.u16string());
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Whether this process may make files in the directory: the rights of the user who runs it, and a
// read-only mount counts as not writable.
bool isWritableDirectory(const fs::path& directory) {
    const QFileInfo info(qtPath(directory));
    return info.isDir() && info.isWritable();
}

#ifndef Q_OS_WIN
fs::path stdPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

// The program's folder under one of the user's standard folders; empty when the system names none.
fs::path userFolder(QStandardPaths::StandardLocation location) {
    const QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty()) return {};
    return stdPath(base) / kDataFolderName;
}
#endif

#ifdef Q_OS_WIN
// The folder the system names for id (native separators); empty when it names none.
fs::path knownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = fs::path(path);
    CoTaskMemFree(path);
    return folder;
}
#endif

// The program's folder for its settings: under the user's roaming application data (%APPDATA%) on
// Windows, which follows the user from machine to machine; under the configuration folder elsewhere.
fs::path settingsFolder() {
#ifdef Q_OS_WIN
    const fs::path roaming = knownFolder(FOLDERID_RoamingAppData);
    return roaming.empty() ? fs::path() : roaming / kDataFolderName;
#else
    return userFolder(QStandardPaths::GenericConfigLocation);
#endif
}

// The program's cache: on Windows in the program's own folder under the machine's local application
// data (%LOCALAPPDATA%\pianta\cache), which does not follow the user to other machines; elsewhere the
// program's folder under the user's cache folder.
fs::path cacheFolderOfUser() {
#ifdef Q_OS_WIN
    const fs::path local = knownFolder(FOLDERID_LocalAppData);
    return local.empty() ? fs::path() : local / kDataFolderName / kPortableCacheFolderName;
#else
    return userFolder(QStandardPaths::GenericCacheLocation);
#endif
}

// The program's folder under the user's state folder: $XDG_STATE_HOME when it holds an absolute path,
// else ~/.local/state (Qt 6.4 names no standard location for it). Windows has no state folder: what the
// program remembers lives with its settings there. Empty when the system names no home folder.
fs::path stateFolder(const fs::path& configFolder) {
#ifdef Q_OS_WIN
    return configFolder;
#else
    (void)configFolder;
    const QString variable = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(variable)) return stdPath(variable) / kDataFolderName;
    const QString home = QDir::homePath();
    if (home.isEmpty()) return {};
    return stdPath(home) / ".local" / "state" / kDataFolderName;
#endif
}

} // namespace

DataLocation resolveDataLocation(const fs::path& givenDirectory) {
    // Native separators throughout (Qt gives the program's folder with '/' on Windows too), so that
    // every path the program shows reads as the system writes paths.
    fs::path programDirectory = givenDirectory;
    programDirectory.make_preferred();
    const DataLocation beside{programDirectory / kConfigFileName, programDirectory / kLogoFileName, true,
                              programDirectory / kStoreFileName, programDirectory / kPortableCacheFolderName};
    if (isRegularFile(programDirectory / kPortableMarkerName)) return beside;
    if (isRegularFile(beside.configFile) && isWritableDirectory(programDirectory)) return beside;

    const fs::path configFolder = settingsFolder();
    const fs::path cacheFolder = cacheFolderOfUser();
    const fs::path stateFolderPath = stateFolder(configFolder);
    // Without a home folder there is nowhere else to go: the files stay beside the program.
    if (configFolder.empty() || cacheFolder.empty() || stateFolderPath.empty()) return beside;
    return DataLocation{configFolder / kConfigFileName, cacheFolder / kLogoFileName, false,
                        stateFolderPath / kStoreFileName, cacheFolder};
}

bool ensureFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    if (folder.empty()) return true; // a bare file name: the current directory
    std::error_code error;
    // The folders to make, innermost first; stops at the first one that exists.
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        if (error) return false;
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    if (error) return false;
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
        if (fs::create_directory(*at, error)) {
            fs::permissions(*at, fs::perms::owner_all, fs::perm_options::replace, error);
        }
        if (error) return false;
    }
    return fs::is_directory(folder, error);
}

} // namespace pianta
