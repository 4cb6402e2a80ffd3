// Temporary files that a writer killed in the middle of a save left beside the settings file: the next
// save that replaces the file removes them, and nothing else.
#include "core/config/ProfileFile.h"

#include "SettingsTestSupport.h"

#include <QString>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pianta {
namespace {

class ProfileLeftover : public test::TempDirTest {
  protected:
    // Leaves a half-written temporary file named the way the save of file names its own (Qt's temporary
    // naming with the file's path as the template), as a writer killed before its rename does.
    static std::string LeaveTemporaryFileOf(const std::filesystem::path& file) {
        QTemporaryFile temporary(QString::fromStdString(file.string()));
        temporary.setAutoRemove(false);
        EXPECT_TRUE(temporary.open());
        EXPECT_EQ(temporary.write("[s]\r\nk=ha"), 9);
        return std::filesystem::path(temporary.fileName().toStdString())
            .filename()
            .string(); // gives it its name
    }

    static void Touch(const std::filesystem::path& file) { test::WriteBytes(file, "kept"); }

    // What a save of file leaves in its folder besides others: the file, and on Windows the lock file
    // beside it, which stays.
    static std::vector<std::string> SavedNames(const std::string& file,
                                               std::vector<std::string> others = {}) {
        others.push_back(file);
#ifdef _WIN32
        others.push_back(file + ".lock");
#endif
        std::sort(others.begin(), others.end());
        return others;
    }
};

TEST_F(ProfileLeftover, ASaveRemovesTheTemporaryFilesOfEarlierSaves) {
    test::WriteBytes(Ini(), "[s]\r\nk=1\r\n");
    const std::vector<std::string> leftovers = {LeaveTemporaryFileOf(Ini()), LeaveTemporaryFileOf(Ini()),
                                                LeaveTemporaryFileOf(Ini())};
    for (const std::string& name : leftovers)
        ASSERT_TRUE(name.starts_with("config.ini.")) << name;
    ASSERT_EQ(test::DirectoryNames(Dir()).size(), 4u);

    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_EQ(test::DirectoryNames(Dir()), SavedNames("config.ini"));
    EXPECT_EQ(test::ReadBytes(Ini()), "[s]\r\nk=2\r\n");
}

TEST_F(ProfileLeftover, NamesThatAreNotOursStay) {
    struct Kept {
        const char* name;
        const char* why;
    };
    const Kept files[] = {
        {"config.ini.AbCdE", "five letters"},
        {"config.ini.AbCdEfG", "seven letters"},
        {"config.ini.AbC1Ef", "a digit"},
        {"config.ini.AbC-Ef", "a dash"},
        {"config.ini.bak", "a backup"},
        {"config.ini~", "an editor's backup"},
        {"Config.ini.AbCdEf", "another file's name in another case"},
        {"config.ini-AbCdEf", "no dot"},
        {"config.ini.AbCdEf.bak", "more after the letters"},
        {"xconfig.ini.AbCdEf", "more before the name"},
        {"pianta.ini.AbCdEf", "another file's temporary file"},
    };
    test::WriteBytes(Ini(), "[s]\r\nk=1\r\n");
    std::vector<std::string> expected = {"config.ini"};
    for (const Kept& file : files) {
        Touch(Dir() / file.name);
        expected.push_back(file.name);
    }
    // Our naming, but no file: a save never leaves a directory or a link behind.
    std::filesystem::create_directory(Dir() / "config.ini.DiReCt");
    Touch(Dir() / "config.ini.DiReCt" / "inside");
    Touch(Dir() / "linked");
    std::filesystem::create_symlink("linked", Dir() / "config.ini.LiNkEd");
    expected.insert(expected.end(), {"config.ini.DiReCt", "config.ini.LiNkEd", "linked"});
    std::sort(expected.begin(), expected.end());

    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_EQ(test::DirectoryNames(Dir()), expected);
    EXPECT_EQ(test::ReadBytes(Dir() / "config.ini.DiReCt" / "inside"), "kept");
    EXPECT_EQ(test::ReadBytes(Dir() / "linked"), "kept");
}

TEST_F(ProfileLeftover, ASaveThatFailsRemovesNothing) {
    test::WriteBytes(Ini(), "[s]\r\nk=1\r\n");
    const std::string leftover = LeaveTemporaryFileOf(Ini());
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "a\nb")); // refused: it would add a line
    EXPECT_EQ(test::DirectoryNames(Dir()), (std::vector<std::string>{"config.ini", leftover}));
}

// A config.ini that is a link is written through it: the save's temporary file is made beside the file
// the link names, and named after it.
TEST_F(ProfileLeftover, ThroughALinkTheTemporaryFilesBesideItsTargetAreRemoved) {
    const std::filesystem::path dotfiles = Dir() / "dotfiles";
    std::filesystem::create_directory(dotfiles);
    test::WriteBytes(dotfiles / "pianta.ini", "[s]\r\nk=1\r\n");
    std::filesystem::create_symlink("dotfiles/pianta.ini", Ini());
    LeaveTemporaryFileOf(dotfiles / "pianta.ini");
    LeaveTemporaryFileOf(dotfiles / "pianta.ini");
    // Named after the link, not its target: not the temporary file of this save.
    const std::string besideTheLink = LeaveTemporaryFileOf(Ini());

    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(Ini()));
    EXPECT_EQ(test::ReadBytes(dotfiles / "pianta.ini"), "[s]\r\nk=2\r\n");
    EXPECT_EQ(test::DirectoryNames(dotfiles), std::vector<std::string>{"pianta.ini"});
    EXPECT_EQ(test::DirectoryNames(Dir()),
              (std::vector<std::string>{"config.ini", besideTheLink, "dotfiles"}));
}

// A file name that holds "XXXXXX" is itself a template to Qt's temporary naming, which then puts its
// random letters there instead of adding them: nothing beside such a file is taken for a leftover.
TEST_F(ProfileLeftover, AFileNamedLikeATemplateKeepsItsNeighbours) {
    const std::filesystem::path file = Dir() / "pianta-XXXXXX.ini";
    test::WriteBytes(file, "[s]\r\nk=1\r\n");
    Touch(Dir() / "pianta-XXXXXX.ini.AbCdEf");
    ASSERT_TRUE(writeProfileString(file, "s", "k", "2"));
    EXPECT_EQ(test::DirectoryNames(Dir()), SavedNames("pianta-XXXXXX.ini", {"pianta-XXXXXX.ini.AbCdEf"}));
}

} // namespace
} // namespace pianta
