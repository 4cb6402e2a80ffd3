// The encoding of config.ini: GBK as the program always wrote it, UTF-8 after a BOM, and UTF-8 without
// BOM when a UTF-8 editor saved the file. Reads and writes keep each file in its own encoding.
#include "core/config/ConfigStore.h"
#include "core/config/ProfileFile.h"
#include "core/config/ProfileText.h"

#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pianta {
namespace {

using test::kGbkYanSePeiZhi;
using test::kGbkZhongWen;

// "路录" in GBK is "\xC2\xB7\xC2\xBC": well-formed UTF-8 as well ("·¼").
const std::string kGbkLuLu = "\xC2\xB7\xC2\xBC";
constexpr std::array<std::string_view, 3> kKnownSections = {"颜色配置", "路录", "ascii"};

struct EncodingCase {
    const char* name;
    std::string file;
    ProfileEncoding expected;
};

TEST(ProfileEncodingOf, TellsAUtf8FileByItsKnownSections) {
    const EncodingCase cases[] = {
        {"empty file", "", ProfileEncoding::Gbk},
        {"pure ASCII", "[a]\r\nk=1\r\n", ProfileEncoding::Gbk},
        {"a known name in ASCII tells nothing", "[ascii]\r\nk=1\r\n", ProfileEncoding::Gbk},
        {"known section in GBK", "[" + kGbkYanSePeiZhi + "]\r\nk=" + kGbkZhongWen + "\r\n",
         ProfileEncoding::Gbk},
        {"known section in UTF-8", "[颜色配置]\r\n颜色配置=中文\r\n", ProfileEncoding::Utf8},
        {"known section in UTF-8, blanks and LF", "; 注释\n  [ 颜色配置 ]  \n", ProfileEncoding::Utf8},
        {"UTF-8 text without a known section", "[其他]\r\nk=中文\r\n", ProfileEncoding::Gbk},
        {"known name in UTF-8 only in a comment", ";[颜色配置]\r\n", ProfileEncoding::Gbk},
        {"known name in UTF-8 only in a value", "[a]\r\nk=[颜色配置]\r\n", ProfileEncoding::Gbk},
        {"known section in UTF-8, ill-formed UTF-8 elsewhere", "[颜色配置]\r\nk=\xFF\r\n",
         ProfileEncoding::Gbk},
        {"mixed: UTF-8 and GBK sections, ill-formed as UTF-8", "[颜色配置]\r\n[" + kGbkYanSePeiZhi + "]\r\n",
         ProfileEncoding::Gbk},
        {"mixed: well-formed UTF-8 holding a known section in GBK", "[颜色配置]\r\n[" + kGbkLuLu + "]\r\n",
         ProfileEncoding::Gbk},
        {"UTF-8 BOM", "\xEF\xBB\xBF[a]\r\n", ProfileEncoding::Utf8},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(profileEncodingOf(c.file, kKnownSections), c.expected);
    }
    EXPECT_EQ(profileEncodingOf("[颜色配置]\r\n", {}), ProfileEncoding::Gbk) << "no known sections";
}

// A UTF-8 file without BOM, as a UTF-8 editor saves it by hand: LF line ends, a comment, a key out of
// order, blanks.
const std::string kUtf8File = "; 我的设置\n"
                              "[颜色配置]\n"
                              "颜色配置 = 65535\n"
                              "[显示模式(1,默认;2,普通)]\n"
                              "显示模式=2\n"
                              "其他=中文\n";

class ConfigEncodingTest : public test::TempDirTest {};

TEST_F(ConfigEncodingTest, AUtf8FileWithoutBomIsRead) {
    test::WriteBytes(Ini(), kUtf8File);
    const ConfigStore store(Ini());
    EXPECT_EQ(store.readSetting(SettingId::TextColour), "65535");
    EXPECT_EQ(store.readSetting(SettingId::DisplayMode), "2");
    EXPECT_EQ(store.readSetting(SettingId::OpenMode, "<default>"), "<default>");
    const AllSettingTexts all = store.readAll();
    EXPECT_EQ(all[static_cast<std::size_t>(SettingId::TextColour)], "65535");
    EXPECT_EQ(all[static_cast<std::size_t>(SettingId::DisplayMode)], "2");
}

struct KeepCase {
    const char* name;
    std::string before;
    std::string after; // once 颜色配置 is set to 中文 and 云播历史 (a new section) to magnet:?xt=中
};

// Every byte but the changed key's value and the new section stays as it was, and what the write adds
// is in the file's own encoding.
TEST_F(ConfigEncodingTest, AWriteKeepsTheFilesEncodingAndEveryOtherByte) {
    const std::string gbkCloudHistory = "\xD4\xC6\xB2\xA5\xC0\xFA\xCA\xB7"; // 云播历史
    const KeepCase cases[] = {
        {"UTF-8 without BOM", kUtf8File,
         "; 我的设置\n[颜色配置]\n颜色配置=中文\n[显示模式(1,默认;2,普通)]\n显示模式=2\n其他=中文\n"
         "[云播历史]\n云播历史=magnet:?xt=中\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + kUtf8File,
         "\xEF\xBB\xBF; "
         "我的设置\n[颜色配置]\n颜色配置=中文\n[显示模式(1,默认;2,普通)]\n显示模式=2\n其他=中文\n"
         "[云播历史]\n云播历史=magnet:?xt=中\n"},
        {"GBK", "[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=65535\r\n",
         "[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\r\n[" + gbkCloudHistory +
             "]\r\n" + gbkCloudHistory + "=magnet:?xt=\xD6\xD0\r\n"},
        {"pure ASCII is written as GBK", "; notes\r\n",
         "; notes\r\n[" + kGbkYanSePeiZhi + "]\r\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\r\n[" +
             gbkCloudHistory + "]\r\n" + gbkCloudHistory + "=magnet:?xt=\xD6\xD0\r\n"},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(Ini(), c.before);
        ConfigStore store(Ini());
        const SettingText texts[] = {{SettingId::TextColour, "中文"},
                                     {SettingId::PlayHistory, "magnet:?xt=中"}};
        ASSERT_TRUE(store.writeSettings(texts));
        EXPECT_EQ(test::ReadBytes(Ini()), c.after);
        EXPECT_EQ(store.readSetting(SettingId::TextColour), "中文");
        EXPECT_EQ(store.readSetting(SettingId::PlayHistory), "magnet:?xt=中");
        // And one more write: the file read back after the first is told the same way.
        ASSERT_TRUE(store.writeSetting(SettingId::TextColour, "65535"));
        EXPECT_EQ(store.readSetting(SettingId::TextColour), "65535");
        EXPECT_EQ(store.readSetting(SettingId::PlayHistory), "magnet:?xt=中");
    }
}

// In a UTF-8 file, a value that is not well-formed UTF-8 goes in repaired, so the file stays UTF-8.
TEST_F(ConfigEncodingTest, AnIllFormedValueKeepsAUtf8FileWellFormed) {
    test::WriteBytes(Ini(), kUtf8File);
    ConfigStore store(Ini());
    ASSERT_TRUE(store.writeSetting(SettingId::PlayHistory, "magnet:?xt=\xFF"));
    EXPECT_EQ(test::ReadBytes(Ini()), kUtf8File + "[云播历史]\n云播历史=magnet:?xt=\uFFFD\n");
}

// Without known sections a file without BOM is GBK, as before; and a file that such a write mixed
// stays GBK, its GBK sections read and written as they were.
TEST_F(ConfigEncodingTest, WithoutKnownSectionsAFileIsWrittenAsGbk) {
    test::WriteBytes(Ini(), "[颜色配置]\n");
    const ProfileEdit edit{"颜色配置", "颜色配置", "中文"};
    ASSERT_TRUE(writeProfileStrings(Ini(), std::span(&edit, 1)));
    EXPECT_EQ(test::ReadBytes(Ini()),
              "[颜色配置]\n[" + kGbkYanSePeiZhi + "]\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\n");
    ASSERT_TRUE(writeProfileStrings(Ini(), std::span(&edit, 1), kKnownSections));
    EXPECT_EQ(test::ReadBytes(Ini()),
              "[颜色配置]\n[" + kGbkYanSePeiZhi + "]\n" + kGbkYanSePeiZhi + "=" + kGbkZhongWen + "\n");
}

} // namespace
} // namespace pianta
