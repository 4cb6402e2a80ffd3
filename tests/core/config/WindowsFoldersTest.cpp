// What a Windows user finds in the folders the program uses: an installed copy's settings under
// %APPDATA%\pianta and its cache under %LOCALAPPDATA%\pianta\cache, every path written with the
// system's separators, and the lock beside config.ini hidden.

#include "SettingsTestSupport.h"

#include "core/config/DataLocation.h"
#include "core/system/FileLock.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;

// Returns an empty path when Windows cannot name the folder, which callers must check. The buffer
// is freed on both outcomes, as the call requires; freeing a null pointer does nothing.
fs::path KnownFolder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path))) folder = fs::path(path);
    CoTaskMemFree(path);
    return folder;
}

// Looks at the stored text because comparing two paths would not tell: on Windows, path equality
// treats '/' and '\' as the same separator.
bool HasForwardSlash(const fs::path& path) {
    return path.wstring().find(L'/') != std::wstring::npos;
}

class WindowsFoldersTest : public TempDirTest {};

TEST_F(WindowsFoldersTest, AnInstalledCopyUsesItsOwnFoldersUnderAppDataWithNativeSeparators) {
    // The folder as Qt names the program's own: with '/'.
    const fs::path programDir = fs::path(Dir().generic_wstring()) / "bin";
    fs::create_directory(programDir);
    const DataLocation found = resolveDataLocation(programDir.generic_wstring());
    ASSERT_FALSE(found.portable);
    const fs::path roaming = KnownFolder(FOLDERID_RoamingAppData);
    const fs::path local = KnownFolder(FOLDERID_LocalAppData);
    // With an empty base the expected paths below would turn into relative ones, and the
    // comparisons would fail for a misleading reason.
    ASSERT_FALSE(roaming.empty());
    ASSERT_FALSE(local.empty());
    EXPECT_EQ(found.configFile, roaming / "pianta" / "config.ini");
    EXPECT_EQ(found.storeFile, roaming / "pianta" / "pianta.db");
    EXPECT_EQ(found.cacheFolder, local / "pianta" / "cache");
    EXPECT_EQ(found.logoFile, local / "pianta" / "cache" / "logo.png");
    for (const fs::path& path : {found.configFile, found.storeFile, found.cacheFolder, found.logoFile})
        EXPECT_FALSE(HasForwardSlash(path)) << path;
}

TEST_F(WindowsFoldersTest, APortableCopysPathsHaveNativeSeparators) {
    // An empty marker file is enough to make the copy portable; the test above has none in its
    // program folder and gets the installed layout.
    WriteBytes(Dir() / "pianta.portable", "");
    const DataLocation found = resolveDataLocation(Dir().generic_wstring());
    ASSERT_TRUE(found.portable);
    for (const fs::path& path : {found.configFile, found.storeFile, found.cacheFolder, found.logoFile})
        EXPECT_FALSE(HasForwardSlash(path)) << path;
    EXPECT_EQ(found.configFile.wstring(), (Dir() / "config.ini").make_preferred().wstring());
}

TEST_F(WindowsFoldersTest, TheLockBesideConfigIniIsHidden) {
    const fs::path lockFile = Dir() / "config.ini.lock";
    for (const bool leftVisibleBefore : {false, true}) {
        SCOPED_TRACE(leftVisibleBefore ? "a visible lock file from before" : "no lock file yet");
        if (leftVisibleBefore) {
            // The first pass leaves a hidden lock file behind. It is removed so that the new one
            // starts without the attribute and the lock itself has to set it.
            fs::remove(lockFile);
            WriteBytes(lockFile, "");
        }
        {
            const FileLock lock(Ini(), std::chrono::milliseconds(0));
            ASSERT_EQ(lock.outcome(), FileLock::Outcome::Acquired);
        }
        const DWORD attributes = GetFileAttributesW(lockFile.c_str());
        // This value has every bit set, so without the check a missing file would pass the test
        // for the hidden bit. The lock has been released by now, so the file must outlive it.
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    }
}

} // namespace
} // namespace pianta::test
