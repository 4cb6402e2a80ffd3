// Files a settings file should never be but may become: garbage, huge, not a file at all, not
// readable, not writable, and a disk that refuses the new file.
#include "core/config/ProfileFile.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pianta {
namespace {

// Bytes of every value 0-255 (NUL, CR and LF included), the same on every run.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(byte(random));
    return bytes;
}

// The file with the one occurrence of from replaced by to.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "not unique: " << from;
    return text.replace(at, from.size(), to);
}

class ProfileBadInput : public test::TempDirTest {};

TEST_F(ProfileBadInput, BinaryGarbageAroundTheSection) {
    // Garbage lines with an equals sign are keys of the section above them; the next section header
    // keeps those after it out of [s].
    const std::string section = "\r\n[s]\r\nk=1\r\n";
    // The first line end sets the style of new lines; random bytes would make it a lone CR or LF.
    const std::string before =
        "; garbage\r\n" + Garbage(64 * 1024, 1) + section + "[t]\r\n" + Garbage(64 * 1024, 2);
    test::WriteBytes(Ini(), before);
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "1");

    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2"));
    const std::string changed = Replaced(before, section, "\r\n[s]\r\nk=2\r\n");
    EXPECT_EQ(test::ReadBytes(Ini()), changed);

    ASSERT_TRUE(writeProfileString(Ini(), "s", "j", "3"));
    EXPECT_EQ(test::ReadBytes(Ini()), Replaced(changed, "\r\n[s]\r\nk=2\r\n", "\r\n[s]\r\nk=2\r\nj=3\r\n"));
    EXPECT_EQ(readProfileString(Ini(), "s", "j"), "3");
}

TEST_F(ProfileBadInput, VeryLongLinesAndValues) {
    const std::string longLine(1 << 20, 'x');
    const std::string longValue(1 << 20, 'v');
    const std::string before = longLine + "\r\n[s]\r\nk=1\r\n" + longLine;
    test::WriteBytes(Ini(), before);
    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", longValue));
    EXPECT_EQ(test::ReadBytes(Ini()), longLine + "\r\n[s]\r\nk=" + longValue + "\r\n" + longLine);
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), longValue);
}

TEST_F(ProfileBadInput, TenMegabyteFileIsReadAndEditedInPlace) {
    const std::string before = Garbage(10'000'000, 3) + "\r\n[s]\r\nk=1\r\n";
    test::WriteBytes(Ini(), before);
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "1");
    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2"));
    const auto after = test::ReadBytes(Ini());
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(*after == before.substr(0, before.size() - 3) + "2\r\n") << "the file changed elsewhere";
}

TEST_F(ProfileBadInput, FileAtTheSizeLimitIsStillRead) {
    const std::string head = "[s]\r\nk=1\r\n";
    const std::string before = head + std::string(kMaxProfileFileBytes - head.size(), ';');
    test::WriteBytes(Ini(), before);
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "1");
    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2")); // same size
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "2");
    // A write that would take the file past the limit is refused: it could not be read back.
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "22"));
    EXPECT_EQ(std::filesystem::file_size(Ini()), kMaxProfileFileBytes);
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "2");
}

TEST_F(ProfileBadInput, FileOverTheSizeLimitReadsAsMissingAndIsNotRewritten) {
    const std::string head = "[s]\r\nk=1\r\n";
    const std::string before = head + std::string(kMaxProfileFileBytes + 1 - head.size(), ';');
    test::WriteBytes(Ini(), before);
    EXPECT_EQ(readProfileString(Ini(), "s", "k", "<default>"), "<default>");
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_TRUE(test::ReadBytes(Ini()) == before) << "the file changed";
}

TEST_F(ProfileBadInput, DirectoryInPlaceOfTheFile) {
    std::filesystem::create_directory(Ini());
    test::WriteBytes(Ini() / "inside", "[s]\r\nk=1\r\n");
    EXPECT_EQ(readProfileString(Ini(), "s", "k", "<default>"), "<default>");
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_directory(Ini()));
    EXPECT_EQ(test::ReadBytes(Ini() / "inside"), "[s]\r\nk=1\r\n");
}

// No process, root included, can create a file below a regular file.
TEST_F(ProfileBadInput, PathBelowARegularFile) {
    test::WriteBytes(Dir() / "plain", "[s]\r\nk=1\r\n");
    const auto file = Dir() / "plain" / "config.ini";
    EXPECT_EQ(readProfileString(file, "s", "k", "<default>"), "<default>");
    EXPECT_FALSE(writeProfileString(file, "s", "k", "2"));
    EXPECT_EQ(test::ReadBytes(Dir() / "plain"), "[s]\r\nk=1\r\n");
}

TEST_F(ProfileBadInput, MissingDirectoryIsNotCreated) {
    const auto file = Dir() / "missing" / "config.ini";
    EXPECT_FALSE(writeProfileString(file, "s", "k", "2"));
    EXPECT_FALSE(std::filesystem::exists(Dir() / "missing"));
}

#ifndef _WIN32

// Opening a FIFO for reading would wait for a writer: the read must not block.
TEST_F(ProfileBadInput, FifoInPlaceOfTheFile) {
    ASSERT_EQ(mkfifo(Ini().c_str(), 0600), 0);
    EXPECT_EQ(readProfileString(Ini(), "s", "k", "<default>"), "<default>");
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_TRUE(std::filesystem::is_fifo(Ini()));
}

TEST_F(ProfileBadInput, UnreadableFileIsNotReplaced) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string before = "[s]\r\nk=1\r\n";
    test::WriteBytes(Ini(), before);
    std::filesystem::permissions(Ini(), std::filesystem::perms::none);
    EXPECT_EQ(readProfileString(Ini(), "s", "k", "<default>"), "<default>");
    // Writing would replace a file whose other keys could not be read: refused.
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "2"));
    std::filesystem::permissions(Ini(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(test::ReadBytes(Ini()), before);
}

TEST_F(ProfileBadInput, UnwritableDirectory) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every directory";
    const std::string before = "[s]\r\nk=1\r\n";
    test::WriteBytes(Ini(), before);
    std::filesystem::permissions(Dir(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(writeProfileString(Ini(), "s", "k", "2"));
    std::filesystem::permissions(Dir(), std::filesystem::perms::owner_all);
    EXPECT_EQ(test::ReadBytes(Ini()), before);
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "1");
}

// A file-size limit refuses a new file larger than it, for root too: the write refuses it before a byte
// is written (ConfigFaultTest runs it with SIGXFSZ at its default action, and on a full disk). The old
// file must stay whole and no temporary file may be left behind.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // get EFBIG instead of being killed
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Applied() const { return applied_; }

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool applied_ = false;
};

TEST_F(ProfileBadInput, FailedWriteLeavesTheOldFileWhole) {
    const std::string before = "[a]\r\nx=1\r\n[s]\r\nk=1\r\n" + std::string(2000, ';') + "\r\n";
    test::WriteBytes(Ini(), before);
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        EXPECT_FALSE(writeProfileString(Ini(), "s", "k", std::string(8192, 'v')));
    }
    EXPECT_EQ(test::ReadBytes(Ini()), before);
    EXPECT_EQ(test::DirectoryNames(Dir()), std::vector<std::string>{"config.ini"});
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), "1");
    // The same write goes through once the disk takes it.
    EXPECT_TRUE(writeProfileString(Ini(), "s", "k", std::string(8192, 'v')));
    EXPECT_EQ(readProfileString(Ini(), "s", "k"), std::string(8192, 'v'));
}

TEST_F(ProfileBadInput, WriteKeepsThePermissionsOfTheFile) {
    test::WriteBytes(Ini(), "[s]\r\nk=1\r\n");
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read;
    std::filesystem::permissions(Ini(), mode);
    ASSERT_TRUE(writeProfileString(Ini(), "s", "k", "2"));
    EXPECT_EQ(std::filesystem::status(Ini()).permissions(), mode);
}

#endif

} // namespace
} // namespace pianta
