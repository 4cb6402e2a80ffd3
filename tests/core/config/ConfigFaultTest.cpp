// config.ini under faults that end a write half-way: the writer killed at any moment, a directory or a
// file the program may not write. Whatever happens, the file is the old one or the new one, whole.

#include "SettingsTestSupport.h"

#include "core/text/Charset.h"
#include "core/config/ConfigStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pianta::test {
namespace {

// Other sections, a comment and odd bytes that every write must keep as they are.
const std::string kOriginal = utf8ToGb18030("; 手工注释\r\n[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n[云播历史]\r\n云播历史=magnet:?xt=a\r\n") +
                              "\x81\x41=\xff\r\n" + utf8ToGb18030("[透明度:可修改数值(100-255)]\r\n透明度=180\r\n");

// The file with the opacity line set to value.
std::string WithOpacity(const std::string& value) {
    std::string expected = kOriginal;
    const std::string line = utf8ToGb18030("透明度=180");
    expected.replace(expected.find(line), line.size(), utf8ToGb18030("透明度=" + value));
    return expected;
}

// Runs body in a child process (as the user nobody when this process is root, so that file modes
// apply) and returns its exit status.
int InChild(const std::function<int()>& body, bool asNobody) {
    const pid_t child = fork();
    if (child == 0) {
        if (asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ConfigFaultTest : public TempDirTest {};

TEST_F(ConfigFaultTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    WriteBytes(Ini(), kOriginal);
    std::mt19937 random(12345);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            ConfigStore store(Dir() / "config.ini");
            for (int i = 0;; ++i) store.writeSetting(SettingId::Opacity, i % 2 ? "200" : "180");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::optional<std::string> bytes = ReadBytes(Ini());
        ASSERT_TRUE(bytes.has_value());
        EXPECT_TRUE(*bytes == kOriginal || *bytes == WithOpacity("200")) << "round " << round;
    }
    EXPECT_EQ(ConfigStore(Dir() / "config.ini").readSetting(SettingId::DisplayMode), "1");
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

} // namespace
} // namespace pianta::test
