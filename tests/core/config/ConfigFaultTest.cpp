// config.ini under faults that end a write half-way: the writer killed at any moment, a directory or a
// file the program may not write. Whatever happens, the file is the old one or the new one, whole.

#include "SettingsTestSupport.h"

#include "core/config/ConfigStore.h"
#include "core/text/Charset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <functional>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pianta::test {
namespace {

// Other sections, a comment and odd bytes that every write must keep as they are.
const std::string kOriginal =
    utf8ToGb18030(
        "; 手工注释\r\n[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n[云播历史]\r\n云播历史=magnet:?xt=a\r\n") +
    "\x81\x41=\xff\r\n" + utf8ToGb18030("[透明度:可修改数值(100-255)]\r\n透明度=180\r\n");

// The file with the opacity line set to value.
std::string WithOpacity(const std::string& value) {
    std::string expected = kOriginal;
    const std::string line = utf8ToGb18030("透明度=180");
    expected.replace(expected.find(line), line.size(), utf8ToGb18030("透明度=" + value));
    return expected;
}

constexpr uid_t kNobody = 65534;

// Runs body in a child process (as the user nobody when this process is root, so that file modes
// apply) and returns its exit status, or 128 + the signal that ended it.
int InChild(const std::function<int()>& body, bool asNobody) {
    const pid_t child = fork();
    if (child == 0) {
        if (asNobody && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Gives a path to the user nobody when this process is root, so that a child running as nobody owns it.
void GiveToNobody(const std::filesystem::path& path) {
    if (geteuid() != 0) return;
    ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
}

class ConfigFaultTest : public TempDirTest {};

TEST_F(ConfigFaultTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    WriteBytes(Ini(), kOriginal);
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            ConfigStore store(Dir() / "config.ini");
            for (int i = 0;; ++i)
                store.writeSetting(SettingId::Opacity, i % 2 ? "200" : "180");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::optional<std::string> bytes = ReadBytes(Ini());
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(*bytes == kOriginal || *bytes == WithOpacity("200")) << "round " << round;
    }
    ConfigStore store(Dir() / "config.ini");
    EXPECT_EQ(store.readSetting(SettingId::DisplayMode), "1");
    // A writer killed between naming its temporary file and renaming it leaves that file behind; the
    // next save removes it.
    ASSERT_TRUE(store.writeSetting(SettingId::Opacity, "190"));
    EXPECT_EQ(DirectoryNames(Dir()), std::vector<std::string>{"config.ini"});
}

TEST_F(ConfigFaultTest, WritesThatThePermissionsRefuseFailAndKeepTheFile) {
    struct Case {
        const char* name;
        mode_t directoryMode;
        mode_t fileMode;
    };
    // The directory and the file belong to the writing user; only their modes refuse the write.
    const Case cases[] = {
        {"directory without write permission", 0555, 0644},
        {"read-only file in a read-only directory", 0555, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path dir = Dir() / c.name;
        std::filesystem::create_directory(dir);
        WriteBytes(dir / "config.ini", kOriginal);
        if (geteuid() == 0) {
            ASSERT_EQ(chown(dir.c_str(), 65534, 65534), 0);
            ASSERT_EQ(chown((dir / "config.ini").c_str(), 65534, 65534), 0);
            ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
        }
        ASSERT_EQ(chmod((dir / "config.ini").c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(dir.c_str(), c.directoryMode), 0);

        const int status = InChild(
            [&dir] {
                ConfigStore store(dir / "config.ini");
                if (store.readSetting(SettingId::Opacity) != "180") return 2; // reading still works
                return store.writeSetting(SettingId::Opacity, "200") ? 1 : 0;
            },
            /*asNobody=*/true);
        EXPECT_EQ(status, 0) << "0: refused, 1: written, 2: unreadable, 99: cannot change user";
        EXPECT_EQ(ReadBytes(dir / "config.ini"), kOriginal);
        EXPECT_EQ(DirectoryNames(dir), std::vector<std::string>{"config.ini"}); // no temporary file left
        chmod(dir.c_str(), 0755);
    }
}

// A file whose owner may not write it is one the user marked read-only. Every writer is refused, root
// included, whom the system itself would let replace it; the file's mode bits decide, not whether the
// write could be made. Through a symbolic link, the mode of the file it names decides.
TEST_F(ConfigFaultTest, AFileItsOwnerMayNotWriteIsRefusedForEveryUser) {
    struct Case {
        const char* name;
        mode_t fileMode;
        bool throughLink; // config.ini is a link to dotfiles/pianta.ini
        bool written;
    };
    const Case cases[] = {
        {"read-only for everyone", 0444, false, false},
        {"only its owner's write bit cleared", 0466, false, false},
        {"writable by its owner", 0644, false, true},
        {"read-only file behind a link", 0444, true, false},
        {"writable file behind a link", 0644, true, true},
    };
    ASSERT_EQ(chmod(Dir().c_str(), 0755), 0);
    int round = 0;
    for (const Case& c : cases) {
        for (const bool asNobody : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asNobody ? ", written as nobody" : ", written as this user"));
            const std::filesystem::path dir = Dir() / std::to_string(round++);
            const std::filesystem::path real =
                c.throughLink ? dir / "dotfiles" / "pianta.ini" : dir / "config.ini";
            std::filesystem::create_directories(real.parent_path());
            WriteBytes(real, kOriginal);
            if (c.throughLink) std::filesystem::create_symlink("dotfiles/pianta.ini", dir / "config.ini");
            for (const auto& path : {dir, real.parent_path(), real, dir / "config.ini"})
                GiveToNobody(path);
            ASSERT_EQ(chmod(real.c_str(), c.fileMode), 0);
            const std::vector<std::string> namesBefore = DirectoryNames(real.parent_path());

            const int status = InChild(
                [&dir] {
                    return ConfigStore(dir / "config.ini").writeSetting(SettingId::Opacity, "200") ? 1 : 0;
                },
                asNobody);
            EXPECT_EQ(status, c.written ? 1 : 0) << "0: refused, 1: written, 99: cannot change user";
            EXPECT_EQ(ReadBytes(real), c.written ? WithOpacity("200") : kOriginal);
            EXPECT_EQ(std::filesystem::status(real).permissions(),
                      static_cast<std::filesystem::perms>(c.fileMode));
            EXPECT_EQ(std::filesystem::is_symlink(dir / "config.ini"), c.throughLink);
            EXPECT_EQ(DirectoryNames(real.parent_path()), namesBefore);
        }
    }
}

// Under a file-size limit (ulimit -f) the kernel ends a process that writes past it with SIGXFSZ, unless
// the process ignores that signal. The child keeps the signal's default action, as the program does: a
// write that would pass the limit fails, and the process goes on.
TEST_F(ConfigFaultTest, AFileSizeLimitFailsTheWriteAndTheProcessGoesOn) {
    struct Case {
        const char* name;
        std::size_t valueBytes;
        std::ptrdiff_t limitOverNewFile; // the limit, in bytes over the size of the new file
        bool written;
    };
    const Case cases[] = {
        {"new file far over the limit", 8192, -4096, false},
        {"new file one byte over the limit", 100, -1, false},
        {"new file exactly at the limit", 100, 0, true},
        {"new file under the limit", 100, 4096, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Ini(), kOriginal);
        const std::string value(c.valueBytes, '9');
        const std::string expected = WithOpacity(value);
        const auto limit =
            static_cast<rlim_t>(static_cast<std::ptrdiff_t>(expected.size()) + c.limitOverNewFile);

        const int status = InChild(
            [this, &value, limit] {
                std::signal(SIGXFSZ, SIG_DFL);
                rlimit fileSize{};
                getrlimit(RLIMIT_FSIZE, &fileSize);
                fileSize.rlim_cur = limit;
                if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 99;
                return ConfigStore(Ini()).writeSetting(SettingId::Opacity, value) ? 1 : 0;
            },
            /*asNobody=*/false);
        EXPECT_EQ(status, c.written ? 1 : 0)
            << "0: refused, 1: written, 99: no limit set, " << 128 + SIGXFSZ << ": ended by SIGXFSZ";
        EXPECT_EQ(ReadBytes(Ini()), c.written ? expected : kOriginal);
        EXPECT_EQ(DirectoryNames(Dir()), std::vector<std::string>{"config.ini"}); // no temporary file left
    }
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    return static_cast<bool>(out << text << std::flush);
}

// Gives this (child) process a mount namespace of its own, with root's powers in it when this user is
// not root, and keeps its mounts from showing anywhere else.
bool EnterPrivateMounts() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0) return false;
    } else if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteFile("/proc/self/setgroups", "deny") ||
               !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
               !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        return false;
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A disk with no room left refuses the new file's bytes: the write fails, and the old file stays whole
// with no temporary file beside it. The disk is a small tmpfs that only the child process sees.
TEST_F(ConfigFaultTest, AFullDiskFailsTheWriteAndKeepsTheFile) {
    constexpr int kNoPrivateMounts = 77;
    const std::filesystem::path disk = Dir() / "disk";
    std::filesystem::create_directory(disk);
    const int status = InChild(
        [&disk] {
            if (!EnterPrivateMounts() || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
                return kNoPrivateMounts;
            const std::filesystem::path ini = disk / "config.ini";
            if (!WriteFile(ini, kOriginal)) return 10;
            std::ofstream filler(disk / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
            }
            ConfigStore store(ini);
            if (store.writeSetting(SettingId::Opacity, "200")) return 1;
            if (ReadBytes(ini) != kOriginal) return 2;
            if (DirectoryNames(disk) != std::vector<std::string>{"config.ini", "filler"}) return 3;
            filler.close();
            std::filesystem::remove(disk / "filler");
            if (!store.writeSetting(SettingId::Opacity, "200") || ReadBytes(ini) != WithOpacity("200"))
                return 4;
            return 0;
        },
        /*asNobody=*/false);
    if (status == kNoPrivateMounts) GTEST_SKIP() << "no mount namespace of its own for a small disk";
    EXPECT_EQ(status, 0) << "1: written, 2: file changed, 3: temporary file left, 4: not written with room, "
                            "10: no room for the old file";
}

} // namespace
} // namespace pianta::test
