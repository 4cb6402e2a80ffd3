// Where config.ini and logo.png live: beside a portable copy, in the user's folders for an installed
// one. The user's folders come from XDG_CONFIG_HOME and XDG_CACHE_HOME, pointed at temporary folders.

#include "SettingsTestSupport.h"

#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/text/Charset.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;

// The user the read-only cases run as when the tests run as root: root may write into any directory,
// whatever its mode says, so a read-only program directory only means something to another user.
constexpr uid_t kNobody = 65534;

// An environment variable set for the life of the object, then restored.
class ScopedEnvironment {
  public:
    // Only the pointer to the name is kept, so the name must outlive the object; string literals
    // do.
    ScopedEnvironment(const char* name, const fs::path& value) : name_(name) {
        // old_ stays empty when the variable was not set, which keeps "not set" apart from "set to
        // an empty value" when it is put back.
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        qputenv(name, QByteArray::fromStdString(value.string()));
    }
    ~ScopedEnvironment() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, perhaps after someone else had set it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// Runs body in a child process, as the user nobody when this process is root, and returns its exit
// status (99: the user could not be changed).
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group is changed first: once the user is nobody, the process no longer has the right
        // to change its group.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
        // _exit skips exit handlers and the destructors of the objects copied by fork, so the
        // child cannot clean up things that still belong to the parent.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// resolveDataLocation as an ordinary user sees it (see kNobody), run in a child and read back.
std::optional<DataLocation> ResolvedByOrdinaryUser(const fs::path& programDirectory) {
    // An exit status cannot carry paths, so the child sends its result through this pipe as five
    // lines of text: kind, config, logo, store, cache. Both sides must keep that order, and a path
    // may not contain a line break.
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
        const DataLocation found = resolveDataLocation(programDirectory);
        const std::string text = (found.portable ? "portable\n" : "installed\n") + found.configFile.string() +
                                 '\n' + found.logoFile.string() + '\n' + found.storeFile.string() + '\n' +
                                 found.cacheFolder.string() + '\n';
        const bool written = write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    // The parent closes its own copy of the writing end. While it stayed open, the read loop would
    // never see the end of the data and would hang.
    close(channel[1]);
    std::string text;
    char buffer[512];
    // Reading goes on until the child has closed its end, and comes before waitpid, so a child
    // cannot get stuck on a full pipe while the parent waits for it to exit.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A failed change of user (99), a short write (1) and death by a signal all end up as "no
    // result", so text cut short is never parsed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::istringstream lines(text);
    std::string kind, config, logo, store, cache;
    std::getline(lines, kind);
    std::getline(lines, config);
    std::getline(lines, logo);
    std::getline(lines, store);
    std::getline(lines, cache);
    // The members are filled by position, and portable is third here although it travels first
    // through the pipe.
    return DataLocation{config, logo, kind == "portable", store, cache};
}

fs::perms PermissionsOf(const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// A program directory, and the user's configuration and cache folders, inside one temporary folder.
class DataLocationTest : public TempDirTest {
  protected:
    // The folders under home are named in the environment but not created, so that a test can tell
    // whether the code under test made them. Forked children inherit the variables.
    void SetUp() override {
        TempDirTest::SetUp();
        // Another user (see kNobody) must be able to look into the program directory.
        ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
        fs::create_directory(ProgramDir());
        config_.emplace("XDG_CONFIG_HOME", ConfigHome());
        cache_.emplace("XDG_CACHE_HOME", CacheHome());
        state_.emplace("XDG_STATE_HOME", StateHome());
    }
    void TearDown() override {
        // A test may have left this directory at 0555, where a user other than root could not
        // delete the entries.
        fs::permissions(ProgramDir(), fs::perms::owner_all, fs::perm_options::add);
        state_.reset();
        cache_.reset();
        config_.reset();
    }

    fs::path ProgramDir() const { return Dir() / "bin"; }
    fs::path ConfigHome() const { return Dir() / "home" / "config"; }
    fs::path CacheHome() const { return Dir() / "home" / "cache"; }
    fs::path StateHome() const { return Dir() / "home" / "state"; }

    void MakeReadOnly(const fs::path& dir) const { ASSERT_EQ(chmod(dir.c_str(), 0555), 0); }

  private:
    // Optional, so that the variables are set in SetUp, when the directory is known, and put back
    // in TearDown.
    std::optional<ScopedEnvironment> config_;
    std::optional<ScopedEnvironment> cache_;
    std::optional<ScopedEnvironment> state_;
};

TEST_F(DataLocationTest, PortableBesideTheProgramOrInstalledInTheUsersFolders) {
    enum class Entry { None, ConfigFile, ConfigFolder, Marker, ConfigAndMarker };
    struct Case {
        const char* name;
        bool readOnly;
        Entry entry;
        bool portable;
    };
    // The table spells out the rule: the marker alone makes a copy portable, even in a read-only
    // directory; a config.ini does so only where the directory is writable; a folder of that name
    // does not count.
    const Case cases[] = {
        {"read-only directory, nothing in it", true, Entry::None, false},
        {"read-only directory with a config.ini", true, Entry::ConfigFile, false},
        {"read-only directory with the marker", true, Entry::Marker, true},
        {"writable directory with a config.ini", false, Entry::ConfigFile, true},
        {"writable directory with the marker", false, Entry::Marker, true},
        {"writable directory with the marker and a config.ini", false, Entry::ConfigAndMarker, true},
        {"writable directory, nothing in it", false, Entry::None, false},
        {"writable directory where config.ini is a folder", false, Entry::ConfigFolder, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = ProgramDir() / c.name;
        fs::create_directory(dir);
        if (c.entry == Entry::ConfigFile || c.entry == Entry::ConfigAndMarker)
            WriteBytes(dir / "config.ini", "[a]\r\nb=1\r\n");
        if (c.entry == Entry::Marker || c.entry == Entry::ConfigAndMarker)
            WriteBytes(dir / "pianta.portable", "");
        if (c.entry == Entry::ConfigFolder) fs::create_directory(dir / "config.ini");
        const std::vector<std::string> before = DirectoryNames(dir);
        // The directory belongs to the user who looks at it; only its mode makes it read-only.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
        }
        // Comes after the entries are made, since a user other than root could not create them in
        // a read-only directory.
        if (c.readOnly) MakeReadOnly(dir);

        const std::optional<DataLocation> found = ResolvedByOrdinaryUser(dir);
        // Write permission returns before the first ASSERT, which may leave the test. TearDown
        // repairs only ProgramDir() itself, not the directories made in it for each case.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);

        ASSERT_TRUE(found.has_value()) << "the child could not resolve as an ordinary user";
        EXPECT_EQ(found->portable, c.portable);
        if (c.portable) {
            EXPECT_EQ(found->configFile, dir / "config.ini");
            EXPECT_EQ(found->logoFile, dir / "logo.png");
            EXPECT_EQ(found->storeFile, dir / "pianta.db");
            EXPECT_EQ(found->cacheFolder, dir / "cache");
        } else {
            EXPECT_EQ(found->configFile, ConfigHome() / "pianta" / "config.ini");
            EXPECT_EQ(found->logoFile, CacheHome() / "pianta" / "logo.png");
            EXPECT_EQ(found->storeFile, StateHome() / "pianta" / "pianta.db");
            EXPECT_EQ(found->cacheFolder, CacheHome() / "pianta");
        }
        // Looking creates nothing, and moves nothing out of the program directory.
        EXPECT_EQ(DirectoryNames(dir), before);
        // The three user folders all lie under home, so this one check covers them.
        EXPECT_FALSE(fs::exists(Dir() / "home"));
    }
}

TEST_F(DataLocationTest, WithoutXdgVariablesTheFoldersAreUnderHome) {
    const ScopedEnvironment home("HOME", Dir() / "user");
    // Unset directly, without a guard: the fixture's objects hold the values from before SetUp,
    // and TearDown puts those back.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_CACHE_HOME");
    qunsetenv("XDG_STATE_HOME");
    const DataLocation found = resolveDataLocation(ProgramDir());
    EXPECT_FALSE(found.portable);
    EXPECT_EQ(found.configFile, Dir() / "user" / ".config" / "pianta" / "config.ini");
    EXPECT_EQ(found.logoFile, Dir() / "user" / ".cache" / "pianta" / "logo.png");
    EXPECT_EQ(found.storeFile, Dir() / "user" / ".local" / "state" / "pianta" / "pianta.db");
    EXPECT_EQ(found.cacheFolder, Dir() / "user" / ".cache" / "pianta");
}

TEST_F(DataLocationTest, ARelativeStateHomeIsIgnoredAsTheBaseDirectoryRulesAsk) {
    const ScopedEnvironment home("HOME", Dir() / "user");
    // Nested over the fixture's own setting: leaving the test brings back StateHome(), and
    // TearDown then restores what was there before.
    const ScopedEnvironment relative("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(resolveDataLocation(ProgramDir()).storeFile,
              Dir() / "user" / ".local" / "state" / "pianta" / "pianta.db");
}

TEST_F(DataLocationTest, AnInstalledCopyWritesItsSettingsUnderTheConfigFolderAndLeavesTheOldFileAlone) {
    // The user's old file beside a program that now lives in a read-only directory.
    const std::string oldFile = utf8ToGb18030("[透明度:可修改数值(100-255)]\r\n透明度=180\r\n");
    WriteBytes(ProgramDir() / "config.ini", oldFile);
    MakeReadOnly(ProgramDir());
    // The user's home, which the user owns, without any of the folders yet.
    fs::create_directory(Dir() / "home");
    if (geteuid() == 0) {
        // As nobody, the child must be able to create the config folder in here; without root, the
        // user running the test owns home already.
        ASSERT_EQ(chown((Dir() / "home").c_str(), kNobody, kNobody), 0);
    }

    const fs::path programDir = ProgramDir();
    // Resolving and saving share one child, so the user for whom the location was found is also
    // the one who has to create the folders.
    const int status = InChild([&programDir] {
        const DataLocation location = resolveDataLocation(programDir);
        if (location.portable) return 1;
        // The first write makes the folder.
        ConfigStore store(location.configFile);
        if (!store.writeSetting(SettingId::Opacity, "200")) return 3;
        return store.readSetting(SettingId::Opacity) == "200" ? 0 : 4;
    });
    EXPECT_EQ(status, 0) << "1: portable, 3: not written, 4: read back wrong, 99: cannot change user";

    const fs::path written = ConfigHome() / "pianta" / "config.ini";
    // A fresh store in the parent reads the value, so it must have reached the disk.
    EXPECT_EQ(ConfigStore(written).readSetting(SettingId::Opacity), "200");
    EXPECT_EQ(ReadBytes(ProgramDir() / "config.ini"), oldFile);
    EXPECT_EQ(DirectoryNames(ProgramDir()), std::vector<std::string>{"config.ini"});
    // Both levels were missing, and both must come out as 0700, not only the innermost.
    EXPECT_EQ(PermissionsOf(ConfigHome()), fs::perms::owner_all);
    EXPECT_EQ(PermissionsOf(ConfigHome() / "pianta"), fs::perms::owner_all);
}

TEST_F(DataLocationTest, APortableCopyKeepsWritingTheFileBesideIt) {
    const std::string original = utf8ToGb18030("; 手工注释\r\n[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n"
                                               "[透明度:可修改数值(100-255)]\r\n透明度=180\r\n");
    WriteBytes(ProgramDir() / "config.ini", original);

    const DataLocation location = resolveDataLocation(ProgramDir());
    ASSERT_TRUE(location.portable);
    ConfigStore store(location.configFile);
    ASSERT_TRUE(store.writeSetting(SettingId::Opacity, "200"));

    // Only the digits of the opacity may differ; the comment, the other section and the line ends
    // stay byte for byte.
    std::string expected = original;
    expected.replace(expected.find(utf8ToGb18030("透明度=180")), utf8ToGb18030("透明度=180").size(),
                     utf8ToGb18030("透明度=200"));
    EXPECT_EQ(ReadBytes(ProgramDir() / "config.ini"), expected);
    EXPECT_FALSE(fs::exists(Dir() / "home"));
}

TEST_F(DataLocationTest, EnsureFolderOfMakesWhatIsMissingAndNothingElse) {
    struct Case {
        const char* name;
        fs::path file;
        bool made;
    };
    WriteBytes(Dir() / "plain-file", "x");
    fs::create_directories(Dir() / "existing" / "folder");
    // 0750 differs from the 0700 that new folders get, so a change to the mode of an existing
    // parent would show.
    fs::permissions(Dir() / "existing", fs::perms(0750));
    const Case cases[] = {
        {"three missing folders", Dir() / "existing" / "a" / "b" / "c" / "config.ini", true},
        {"an existing folder", Dir() / "existing" / "folder" / "config.ini", true},
        {"a file where a folder belongs", Dir() / "plain-file" / "pianta" / "config.ini", false},
        {"a bare file name", "config.ini", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // True means that the folder is there afterwards, whether it was made or found. A bare
        // file name has no folder to make and counts as success; the check below then looks in the
        // working directory, which must hold no config.ini.
        EXPECT_EQ(ensureFolderOf(c.file), c.made);
        EXPECT_FALSE(fs::exists(c.file)) << "only folders are made";
    }
    for (const fs::path& made :
         {Dir() / "existing" / "a", Dir() / "existing" / "a" / "b", Dir() / "existing" / "a" / "b" / "c"})
        EXPECT_EQ(PermissionsOf(made), fs::perms::owner_all) << made;
    EXPECT_EQ(PermissionsOf(Dir() / "existing"), fs::perms(0750)) << "an existing parent keeps its mode";
    EXPECT_EQ(ReadBytes(Dir() / "plain-file"), "x");
}

TEST_F(DataLocationTest, EnsureFolderOfFailsWhereTheUserMayNotWrite) {
    MakeReadOnly(ProgramDir());
    const fs::path file = ProgramDir() / "pianta" / "config.ini";
    // Runs in the child because root would be able to create the folder in spite of the mode 0555.
    EXPECT_EQ(InChild([&file] { return ensureFolderOf(file) ? 1 : 0; }), 0) << "99: cannot change user";
    EXPECT_FALSE(fs::exists(ProgramDir() / "pianta"));
}

} // namespace
} // namespace pianta::test
