// The settings page on the real window: the first-run flow, the save's checks, the display mode, and
// the option checkboxes.

#include "support/ProgramHarness.h"

#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/config/Settings.h"
#include "gui/preview/PreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

void type(ProgramHarness& app, const char* edit, const QString& text) {
    auto* box = app.find<QLineEdit>(edit);
    box->clear();
    QTest::keyClicks(box, text);
}

ProgramHarness::Options slowCountdown() {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1); // the panel is closed by hand in these tests
    return options;
}

std::string stored(ProgramHarness& app, SettingId id) {
    return ConfigStore(app.dir() / kConfigFileName).readSetting(id);
}

QString message(ProgramHarness& app) {
    auto* label = app.find<QLabel>("透明标签_错误提示");
    return label->isHidden() ? QString() : label->text();
}

bool shown(ProgramHarness& app, const char* name) {
    return !app.find<QWidget>(name)->isHidden();
}

TEST(SettingsPageTest, FirstRunFromNoConfigToTheChosenList) {
    ProgramHarness app(slowCountdown());
    app.click("按钮_关闭说明");
    ASSERT_TRUE(shown(app, "选择夹"));

    app.click("超级按钮_关闭设置");
    EXPECT_EQ(message(app), QStringLiteral("请保存设置后再点击关闭按钮。"));
    EXPECT_TRUE(shown(app, "选择夹"));

    type(app, "编辑框_透明度", QStringLiteral("200"));
    app.choose("组合框_颜色选择", 2);
    app.choose("组合框_显示模式", 1);
    app.choose("组合框_云播接口", 0);
    app.click("单选框_复制");
    app.click("按钮_保存设置");
    EXPECT_EQ(message(app), QStringLiteral("保存成功"));
    EXPECT_EQ(stored(app, SettingId::TextColour), "255");
    EXPECT_EQ(stored(app, SettingId::DisplayMode), "2");
    EXPECT_EQ(stored(app, SettingId::Opacity), "200");
    EXPECT_EQ(stored(app, SettingId::CloudPlayPrefix), "https://yunbo.example.com/playm3u8/?url=");
    EXPECT_EQ(stored(app, SettingId::OpenMode), "2");
    EXPECT_EQ(stored(app, SettingId::EdgeHide), "1");
    EXPECT_TRUE(shown(app, "选择夹")); // the page stays open after a save

    app.find<QTabWidget>("选择夹")->setCurrentIndex(1);
    app.click("超级按钮_关闭设置1");
    EXPECT_FALSE(shown(app, "选择夹"));
    EXPECT_TRUE(message(app).isEmpty());
    EXPECT_TRUE(shown(app, "超级列表框_普通"));
    EXPECT_FALSE(shown(app, "超级列表框_默认"));
    for (const char* name : {"组合框_分类", "编辑框_搜索", "按钮_搜索", "超级按钮_设置", "选择框_翻译",
                             "选择框_透明", "超级列表框_普通", "按钮_云播历史"})
        EXPECT_TRUE(app.find<QWidget>(name)->isEnabled()) << name;
}

TEST(SettingsPageTest, SaveChecksInOrderAndWritesNothingOnRefusal) {
    struct Case {
        const char* opacity;
        int colour;
        int mode;
        int endpoint; // entry of the endpoint box; 2 (custom) empties the address
        const char* message;
    };
    const Case cases[] = {
        {"99", 0, 0, 0, "透明度范围（100-255），请重新输入。"},
        {"256", 0, 0, 0, "透明度范围（100-255），请重新输入。"},
        {"", -1, -1, 2, "透明度范围（100-255），请重新输入。"}, // the first failing check only
        {"1e2", 0, 0, 0, "透明度范围（100-255），请重新输入。"},
        {"100", -1, 0, 0, "请选择字体颜色。"},
        {"255", 0, -1, 0, "请选择显示模式。"},
        {"150", 0, 0, 2, "云播接口不可为空"},
        {"100", 5, 0, 1, "保存成功"},
        {" 255 ", 0, 1, 0, "保存成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opacity) + " -> " + c.message);
        ProgramHarness app(slowCountdown());
        app.click("按钮_关闭说明");
        type(app, "编辑框_透明度", QString::fromUtf8(c.opacity));
        if (c.colour >= 0) app.choose("组合框_颜色选择", c.colour);
        if (c.mode >= 0) app.choose("组合框_显示模式", c.mode);
        app.choose("组合框_云播接口", c.endpoint);
        app.click("按钮_保存设置");
        EXPECT_EQ(message(app), QString::fromUtf8(c.message));
        const bool saved = std::string(c.message) == "保存成功";
        EXPECT_EQ(std::filesystem::exists(app.dir() / "config.ini"), saved);
        // Written as typed; the file's rules trim blanks around a value when it is read.
        if (saved) {
            EXPECT_EQ(stored(app, SettingId::Opacity), QString::fromUtf8(c.opacity).trimmed().toStdString());
        }
    }
}

TEST(SettingsPageTest, ASaveThatCannotBeWrittenIsNotReportedAsSaved) {
    ProgramHarness app(slowCountdown(),
                       [](const auto& dir) { std::filesystem::create_directory(dir / "config.ini"); });
    app.click("按钮_关闭说明");
    type(app, "编辑框_透明度", QStringLiteral("200"));
    app.choose("组合框_颜色选择", 0);
    app.choose("组合框_显示模式", 0);
    app.choose("组合框_云播接口", 1);
    app.click("按钮_保存设置");
    EXPECT_EQ(message(app), QStringLiteral("保存失败：无法写入 config.ini，设置未保存。"));
    app.click("超级按钮_关闭设置");
    EXPECT_TRUE(shown(app, "选择夹"));
}

TEST(SettingsPageTest, AnUnsavedDisplayModeIsDroppedOnClosing) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        ProgramHarness app(slowCountdown(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
        app.click("按钮_关闭说明");
        app.click("超级按钮_设置");
        EXPECT_FALSE(shown(app, "超级列表框_默认"));
        EXPECT_EQ(app.find<QComboBox>("组合框_显示模式")->currentIndex(), 0);
        EXPECT_EQ(app.find<QLineEdit>("编辑框_透明度")->text(), QStringLiteral("200"));
        app.choose("组合框_显示模式", 1);
        if (save) app.click("按钮_保存设置");
        app.click("超级按钮_关闭设置");
        EXPECT_EQ(shown(app, "超级列表框_普通"), save);
        EXPECT_EQ(shown(app, "超级列表框_默认"), !save);
        EXPECT_EQ(app.settings().displayMode(), save ? ReleaseView::WholeName : ReleaseView::Split);
    }
}

TEST(SettingsPageTest, OptionCheckboxesWriteTheirKeyAtOnce) {
    ProgramHarness app(slowCountdown(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    app.click("按钮_关闭说明");
    app.click("选择框_翻译");
    EXPECT_EQ(stored(app, SettingId::TranslateMode), "2");
    app.click("选择框_预览");
    EXPECT_EQ(stored(app, SettingId::PreviewMode), "1");
    app.preview().open(QStringLiteral("x"));
    app.click("选择框_预览");
    EXPECT_EQ(stored(app, SettingId::PreviewMode), "2");
    EXPECT_FALSE(app.preview().isOpen()); // turning preview off closes the window

    app.click("超级按钮_设置");
    app.click("选择框_贴边隐藏");
    EXPECT_FALSE(app.find<QCheckBox>("选择框_贴边隐藏")->isChecked());
    EXPECT_EQ(stored(app, SettingId::EdgeHide), "1"); // written only by a save
}

TEST(SettingsPageTest, AnOptionTheFileRefusesShowsWhatTheFileHolds) {
    // A config.ini the user made read-only is refused, whoever runs the program.
    ProgramHarness app(slowCountdown(), [](const auto& dir) {
        writeConfig(dir, savedConfigLines() + "[翻译模式(1,选中;2,未选中)]\r\n翻译模式=1\r\n");
        std::filesystem::permissions(dir / "config.ini", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    });
    app.click("按钮_关闭说明");
    app.click("选择框_翻译");
    EXPECT_TRUE(app.find<QCheckBox>("选择框_翻译")->isChecked()) << "the box went back to the stored value";
    EXPECT_EQ(stored(app, SettingId::TranslateMode), "1");
}

TEST(SettingsPageTest, AnEmptyColourIsGivenTheDefaultWhenThePageOpens) {
    ProgramHarness app(slowCountdown(), [](const auto& dir) {
        writeConfig(dir, "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n");
    });
    app.click("按钮_关闭说明");
    app.click("超级按钮_设置");
    EXPECT_EQ(stored(app, SettingId::TextColour), "65280");
    EXPECT_EQ(app.find<QComboBox>("组合框_颜色选择")->currentIndex(),
              -1); // the box follows on the next opening
    app.click("超级按钮_关闭设置");
    app.click("超级按钮_设置");
    EXPECT_EQ(app.find<QComboBox>("组合框_颜色选择")->currentIndex(), 0);
}

} // namespace
} // namespace pianta::test
