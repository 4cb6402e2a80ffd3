// The typed settings over config.ini: one rule per kind of setting, the file read at start and after
// each write, a change signal per setting, and the file's bytes kept as a hand-written file has them.

#include "SettingsTestSupport.h"

#include "core/config/CloudEndpoints.h"
#include "core/config/Settings.h"
#include "core/text/Charset.h"

#include <gtest/gtest.h>

#include <numeric>

#include <vector>

namespace pianta {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// These rules match the whole text, so "12" is not taken as a "1" with something after it. A
// refusal is nullopt, which keeps it apart from the false that "2" gives.
TEST(SettingRulesTest, EachKindOfTextBecomesItsValue) {
    EXPECT_EQ(flagValue("1"), true);
    EXPECT_EQ(flagValue("2"), false);
    // Blanks around a value are trimmed when the file is read; what arrives here is exact.
    for (const char* neither :
         {"", "0", "01", "3", "yes", "1 2", " 1", "2 ", "12", "１" /* full-width one */})
        EXPECT_EQ(flagValue(neither), std::nullopt) << neither;
    EXPECT_EQ(displayModeValue("1"), ReleaseView::Split);
    EXPECT_EQ(displayModeValue("2"), ReleaseView::WholeName);
    EXPECT_EQ(displayModeValue(""), std::nullopt);
    EXPECT_EQ(openModeValue("1"), OpenMode::Browser);
    EXPECT_EQ(openModeValue("2"), OpenMode::Clipboard);
    EXPECT_EQ(openModeValue("browser"), std::nullopt);
}

// Two readings of one text. opacityValue gives the number without checking its range, and 0 when
// the text is no number, so "99" stays 99. windowOpacity replaces whatever falls outside 100 to
// 255 with 255, so "99" and "abc" both leave the window fully opaque.
TEST(SettingRulesTest, OpacityTextsAsThePanelChecksThemAndAsTheWindowsTakeThem) {
    struct Case {
        const char* text;
        int value;  // as the panel's check reads it
        int window; // what the windows get
    };
    // Blanks around the number and a leading plus are accepted here, but a tail is not: "12x"
    // gives 0, not 12.
    const Case cases[] = {
        {"180", 180, 180}, {" 200 ", 200, 200}, {"+150", 150, 150}, {"100", 100, 100},
        {"255", 255, 255}, {"99", 99, 255},     {"256", 256, 255},  {"", 0, 255},
        {"12x", 0, 255},   {"1e2", 0, 255},     {"abc", 0, 255},    {"-120", -120, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opacityValue(c.text), c.value) << c.text;
        EXPECT_EQ(windowOpacity(c.text), c.window) << c.text;
    }
}

TEST(SettingRulesTest, ColourNumbersAndEndpointEntries) {
    EXPECT_EQ(colourOfNumber("255"), (Rgb{255, 0, 0}));
    // 33023 is 128 * 256 + 255, so green is 128 and red is 255.
    EXPECT_EQ(colourOfNumber("33023"), (Rgb{255, 128, 0}));
    EXPECT_EQ(colourOfNumber("16711680"), (Rgb{0, 0, 255}));
    EXPECT_EQ(colourOfNumber(""), (Rgb{0, 0, 0}));
    // Reading stops at the first character that is no digit, unlike opacityValue, which rejects
    // such a text as a whole.
    EXPECT_EQ(colourOfNumber("65280 green"), (Rgb{0, 255, 0}));
    // A number too large for int stops at its maximum and does not wrap to some other value.
    EXPECT_EQ(settingInteger("99999999999"), 2147483647);
    EXPECT_EQ(endpointEntryOf(kCloudPlayEndpointA), 0);
    EXPECT_EQ(endpointEntryOf(kCloudPlayEndpointB), 1);
    // Entry 2 stands for any text that is neither endpoint. The match is exact, so one trailing
    // blank is enough to land there.
    EXPECT_EQ(endpointEntryOf(std::string(kCloudPlayEndpointA) + " "), 2);
    EXPECT_EQ(endpointEntryOf(""), 2);
}

class SettingsTest : public test::TempDirTest {
  protected:
    // Every changed() signal of settings, in order.
    void Record(Settings& settings) {
        // The connection captures the fixture and lasts as long as settings. Each test keeps its
        // Settings as a local, which is gone before the fixture and its changes_ are.
        QObject::connect(&settings, &Settings::changed, [this](SettingId id) { changes_.push_back(id); });
    }
    std::vector<SettingId> changes_;
};

// A config.ini as someone writes it by hand in the original style: GBK, CR LF, comments, a blank line,
// all eleven sections.
std::string HandWrittenFile() {
    // The first nine sections hold values other than their defaults, such as opacity 180 against
    // 255, so a setting that was not read cannot pass for one that was. The comments and the blank
    // line are there to show that writes leave them in place.
    return utf8ToGb18030("; 青鸾片台 的设置\r\n"
                         "[显示模式(1,默认;2,普通)]\r\n显示模式=2\r\n"
                         "[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=2\r\n"
                         "[透明模式(1,选中;2,未选中)]\r\n透明模式=1\r\n"
                         "[透明度:可修改数值(100-255)]\r\n透明度=180\r\n"
                         "\r\n"
                         "[颜色配置]\r\n颜色配置=255\r\n"
                         "[贴边隐藏(1，打开；2关闭)]\r\n贴边隐藏=2\r\n"
                         "; 换色\r\n"
                         "[换色模式(1,选中;2,未选中)]\r\n换色模式=1\r\n"
                         "[翻译模式(1,选中;2,未选中)]\r\n翻译模式=2\r\n"
                         "[预览模式(1,选中;2,未选中)]\r\n预览模式=1\r\n"
                         "[云播接口]\r\n云播接口=https://play.example/?url=\r\n"
                         "[云播历史]\r\n云播历史=magnet:?xt=urn:btih:abc\r\n");
}

TEST_F(SettingsTest, AHandWrittenFileIsReadThroughItsRules) {
    // The file must be in place before Settings is constructed, because the constructor is what
    // reads it.
    WriteBytes(Ini(), HandWrittenFile());
    const Settings settings(Ini());
    EXPECT_TRUE(settings.fileExists());
    // stored() is used where a bool or mode is expected, to show that the text itself was accepted
    // and no default stepped in.
    EXPECT_EQ(settings.stored(setting::DisplayMode), ReleaseView::WholeName);
    EXPECT_EQ(settings.stored(setting::OpenMode), OpenMode::Clipboard);
    EXPECT_EQ(settings.stored(setting::TransparencyMode), true);
    EXPECT_EQ(settings.value(setting::Opacity), 180);
    EXPECT_EQ(settings.value(setting::TextColour), (Rgb{255, 0, 0}));
    EXPECT_EQ(settings.stored(setting::EdgeHide), false);
    EXPECT_EQ(settings.stored(setting::ColourChangeMode), true);
    EXPECT_EQ(settings.stored(setting::TranslateMode), false);
    EXPECT_EQ(settings.stored(setting::PreviewMode), true);
    EXPECT_EQ(settings.value(setting::CloudPlayPrefix), "https://play.example/?url=");
    EXPECT_EQ(settings.value(setting::PlayHistory), "magnet:?xt=urn:btih:abc");
}

TEST_F(SettingsTest, WritesKeepEveryOtherByteOfAHandWrittenFile) {
    const std::string original = HandWrittenFile();
    WriteBytes(Ini(), original);
    Settings settings(Ini());
    Record(settings);
    // Writing what the file holds already changes nothing at all.
    ASSERT_TRUE(settings.write(SettingId::Opacity, "180"));
    // Without this wait the comparison could pass merely because a save had not reached the file
    // yet.
    settings.finishSaves();
    EXPECT_EQ(ReadBytes(Ini()), original);
    EXPECT_TRUE(changes_.empty());

    ASSERT_TRUE(settings.write(SettingId::PlayHistory, "magnet:?xt=urn:btih:def"));
    settings.finishSaves();
    std::string expected = original;
    // The line is converted before the search, as the file holds GB18030 bytes and the UTF-8 text
    // would not be found in them. A failed find would make the replace below throw.
    const std::string oldLine = utf8ToGb18030("云播历史=magnet:?xt=urn:btih:abc");
    expected.replace(expected.find(oldLine), oldLine.size(),
                     utf8ToGb18030("云播历史=magnet:?xt=urn:btih:def"));
    EXPECT_EQ(ReadBytes(Ini()), expected);
    // One signal after two writes: the earlier write of the same opacity added none.
    EXPECT_EQ(changes_, std::vector<SettingId>{SettingId::PlayHistory});
    EXPECT_EQ(settings.value(setting::PlayHistory), "magnet:?xt=urn:btih:def");

    // Going back to the old value must also restore the old bytes, so the edit in between may not
    // have reformatted anything around its line.
    ASSERT_TRUE(settings.write(SettingId::PlayHistory, "magnet:?xt=urn:btih:abc"));
    settings.finishSaves();
    EXPECT_EQ(ReadBytes(Ini()), original) << "the file went back to its own bytes";
}

TEST_F(SettingsTest, ASaveWritesItsSettingsInOrderInOneReplacement) {
    Settings settings(Ini());
    Record(settings);
    EXPECT_FALSE(settings.fileExists());
    // The order is deliberately mixed, so that the order in the file and the order of the signals
    // can be told apart below.
    const SettingText save[] = {
        {SettingId::TextColour, "65280"}, {SettingId::DisplayMode, "1"},
        {SettingId::Opacity, "200"},      {SettingId::CloudPlayPrefix, kCloudPlayEndpointA},
        {SettingId::OpenMode, "1"},       {SettingId::EdgeHide, "1"},
    };
    ASSERT_TRUE(settings.write(save));
    settings.finishSaves();
    // With no file to start from, sections are created in the order of the save. The endpoint is
    // spelled out, so a change to its constant fails here too.
    EXPECT_EQ(ReadBytes(Ini()),
              utf8ToGb18030("[颜色配置]\r\n颜色配置=65280\r\n"
                            "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n"
                            "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n"
                            "[云播接口]\r\n云播接口=https://yunbo.example.com/playm3u8/?url=\r\n"
                            "[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=1\r\n"
                            "[贴边隐藏(1，打开；2关闭)]\r\n贴边隐藏=1\r\n"));
    // The signals come in another order than the save: DisplayMode is first here, though
    // TextColour was first in the list and is first in the file.
    EXPECT_EQ(changes_, (std::vector<SettingId>{SettingId::DisplayMode, SettingId::OpenMode,
                                                SettingId::Opacity, SettingId::TextColour,
                                                SettingId::EdgeHide, SettingId::CloudPlayPrefix}));
    EXPECT_TRUE(settings.fileExists());
}

TEST_F(SettingsTest, AWriteThatCannotBeMadeChangesNothing) {
    WriteBytes(Ini(), HandWrittenFile());
    Settings settings(Ini());
    Record(settings);
    // A value with a line break would add a line: the whole write is refused, the earlier key too.
    const SettingText texts[] = {{SettingId::Opacity, "200"}, {SettingId::PlayHistory, "a\r\n[显示模式]"}};
    // All texts have to be checked before any is applied. Taking them one by one would leave
    // opacity at 200 by the time the second text is refused.
    EXPECT_FALSE(settings.write(texts));
    EXPECT_EQ(ReadBytes(Ini()), HandWrittenFile());
    EXPECT_EQ(settings.value(setting::Opacity), 180);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(SettingsTest, AReloadPicksUpAHandEdit) {
    WriteBytes(Ini(), HandWrittenFile());
    Settings settings(Ini());
    Record(settings);
    std::string edited = HandWrittenFile();
    const std::string line = utf8ToGb18030("翻译模式=2");
    edited.replace(edited.find(line), line.size(), utf8ToGb18030("翻译模式=1"));
    // Changes the file behind the back of a Settings that has already read it, as an editor would.
    WriteBytes(Ini(), edited);
    settings.reload();
    // A reload compares old and new values: one line was edited, so one signal comes and the other
    // ten settings stay quiet.
    EXPECT_EQ(changes_, std::vector<SettingId>{SettingId::TranslateMode});
    EXPECT_EQ(settings.stored(setting::TranslateMode), true);
}

TEST_F(SettingsTest, ASaveRunsOffTheCallersThreadAndARefusedOneTakesItsValueBack) {
    WriteBytes(Ini(), HandWrittenFile());
    // Replaces all permissions with read for the owner, which makes the coming save fail. It has
    // to follow WriteBytes, which needs to write the file itself.
    std::filesystem::permissions(Ini(), std::filesystem::perms::owner_read);
    Settings settings(Ini());
    Record(settings);
    std::vector<SaveResult> results;
    // True means that the save was accepted, not that it succeeded; the outcome reaches the
    // callback later.
    ASSERT_TRUE(settings.set(setting::TranslateMode, true, nullptr,
                             [&results](SaveResult saved) { results.push_back(saved); }));
    // At once: the value as asked, the save underway, its result not yet back.
    EXPECT_EQ(settings.stored(setting::TranslateMode), true);
    EXPECT_TRUE(settings.saving());
    EXPECT_TRUE(results.empty());
    // When this returns, the save has ended, its callback has run and the refused value has been
    // taken back.
    settings.finishSaves();
    EXPECT_FALSE(settings.saving());
    EXPECT_EQ(results, std::vector<SaveResult>{SaveFailure::ReadOnly});
    EXPECT_EQ(settings.stored(setting::TranslateMode), false) << "the value stayed what the file lacks";
    // Two signals for one failed save: the first for the change to true, the second for the return
    // to false. A listener that reads the value at each signal therefore ends on what the file
    // holds.
    EXPECT_EQ(changes_, (std::vector<SettingId>{SettingId::TranslateMode, SettingId::TranslateMode}));
    EXPECT_EQ(ReadBytes(Ini()), HandWrittenFile());
}

TEST_F(SettingsTest, SavesAskedInARowEndInOrderAndTheLastStays) {
    Settings settings(Ini());
    std::vector<int> ended;
    constexpr int kSaves = 20;
    // Asks for all twenty without waiting between them, so later requests can arrive while an
    // earlier save is still underway.
    for (int i = 0; i < kSaves; ++i)
        settings.write(SettingId::PlayHistory, "magnet:?xt=urn:btih:" + std::to_string(i));
    // The opacities run from 100 to 119, within their bounds, so none is altered on the way. Each
    // callback holds its own copy of i, which records which request it belongs to.
    for (int i = 0; i < kSaves; ++i) // results in the order asked
        settings.set(setting::Opacity, 100 + i, nullptr, [&ended, i](SaveResult) { ended.push_back(i); });
    settings.finishSaves();
    std::vector<int> inOrder(kSaves);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(ended, inOrder);
    EXPECT_EQ(settings.value(setting::PlayHistory), "magnet:?xt=urn:btih:19");
    // A second Settings reads the file afresh, so this checks the disk, where the line before
    // checks the value in memory.
    EXPECT_EQ(Settings(Ini()).value(setting::PlayHistory), "magnet:?xt=urn:btih:19");
    EXPECT_EQ(Settings(Ini()).value(setting::Opacity), 100 + kSaves - 1);
}

TEST_F(SettingsTest, NoSaveIsLostWhenTheSettingsGo) {
    {
        // The inner scope destroys settings right after the write, with no finishSaves: the
        // destructor has to see the pending save through. The value is then read by a new
        // Settings, which can know it from the file alone.
        Settings settings(Ini());
        settings.write(SettingId::PlayHistory, "magnet:?xt=urn:btih:last");
    }
    EXPECT_EQ(Settings(Ini()).value(setting::PlayHistory), "magnet:?xt=urn:btih:last");
}

} // namespace
} // namespace pianta
