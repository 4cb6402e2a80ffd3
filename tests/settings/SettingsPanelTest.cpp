// The settings panel on the real window: the first-run flow, the save's checks, the display mode, and
// the two option checkboxes it owns.

#include "support/ProgramHarness.h"

#include "core/config/ConfigStore.h"

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// A user choice in a combo box: the selection, then the signal the program listens to.
void Choose(QComboBox* box, int entry) {
    // setCurrentIndex does not emit activated, which Qt reserves for a user's choice, so the
    // signal has to be sent by hand.
    box->setCurrentIndex(entry);
    emit box->activated(entry);
}

ProgramHarness::Options SlowCountdown() {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1); // the panel is closed by hand in these tests
    return options;
}

// Reads through a new store over the same file, so the answer is what was written to disk and not
// what the program holds in memory.
std::string Stored(ProgramHarness& app, SettingId id) { return ConfigStore(app.dir() / "config.ini").readSetting(id); }

// A hidden label counts as no message, even if it still holds the text of an earlier one.
QString Message(ProgramHarness& app) {
    return app.ui().透明标签_错误提示->isHidden() ? QString() : app.ui().透明标签_错误提示->text();
}

// Without a config, closing the notes leads straight to the settings panel, which refuses to close
// until a save has succeeded. After that, the chosen list is shown and the controls are enabled.
TEST(SettingsPanelTest, FirstRunFromNoConfigToTheChosenList) {
    ProgramHarness app(SlowCountdown());
    MainControls& ui = app.ui();
    ui.按钮_关闭说明->click();
    ASSERT_FALSE(ui.选择夹->isHidden());

    ui.超级按钮_关闭设置->click();
    EXPECT_EQ(Message(app), QStringLiteral("请保存设置后再点击关闭按钮。"));
    EXPECT_FALSE(ui.选择夹->isHidden());

    ui.编辑框_透明度->setText(QStringLiteral("200"));
    // The boxes count entries from 0, but the file stores values: colour entry 2 is saved as "255"
    // and display mode entry 1 as "2".
    Choose(ui.组合框_颜色选择, 2);
    Choose(ui.组合框_显示模式, 1);
    Choose(ui.组合框_云播接口, 0);
    ui.单选框_复制->click();
    ui.按钮_保存设置->click();
    EXPECT_EQ(Message(app), QStringLiteral("保存成功"));
    EXPECT_EQ(Stored(app, SettingId::TextColour), "255");
    EXPECT_EQ(Stored(app, SettingId::DisplayMode), "2");
    EXPECT_EQ(Stored(app, SettingId::Opacity), "200");
    EXPECT_EQ(Stored(app, SettingId::CloudPlayPrefix), "https://yunbo.example.com/playm3u8/?url=");
    EXPECT_EQ(Stored(app, SettingId::OpenMode), "2");
    // Not touched in this test: a save writes the edge-hide setting along with the chosen ones.
    EXPECT_EQ(Stored(app, SettingId::EdgeHide), "1");
    EXPECT_FALSE(ui.选择夹->isHidden()); // the panel stays open after a save

    // The second close button must follow the same rule as the first, and closing also clears the
    // message.
    ui.超级按钮_关闭设置1->click();
    EXPECT_TRUE(ui.选择夹->isHidden());
    EXPECT_TRUE(Message(app).isEmpty());
    EXPECT_FALSE(ui.超级列表框_普通->isHidden());
    EXPECT_TRUE(ui.超级列表框_默认->isHidden());
    // The controls have different types, so the casts are needed to give the list a single element
    // type.
    for (QWidget* control : {static_cast<QWidget*>(ui.组合框_分类), static_cast<QWidget*>(ui.编辑框_搜索),
                             static_cast<QWidget*>(ui.按钮_搜索), static_cast<QWidget*>(ui.超级按钮_设置),
                             static_cast<QWidget*>(ui.选择框_翻译), static_cast<QWidget*>(ui.选择框_透明),
                             static_cast<QWidget*>(ui.超级列表框_普通)})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

// The checks run in the order opacity, colour, display mode, endpoint, and the first failure
// decides the message. A refused save must not even create the file.
TEST(SettingsPanelTest, SaveChecksInOrderAndWritesNothingOnRefusal) {
    struct Case {
        const char* opacity;
        int colour;
        int mode;
        int endpoint; // entry of the endpoint box; 2 (custom) empties the address
        const char* message;
    };
    // 99 and 256 lie just outside the opacity range, 100 and 255 on its edges. "1e2" would be 100
    // if read as a floating-point number, but it is refused.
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
        // A new program for each case starts without a config.ini, so the file's existence
        // afterwards shows whether this save wrote it.
        ProgramHarness app(SlowCountdown());
        MainControls& ui = app.ui();
        ui.按钮_关闭说明->click();
        ui.编辑框_透明度->setText(QString::fromUtf8(c.opacity));
        // A negative entry means the box is left alone, as if the user had never chosen.
        if (c.colour >= 0) Choose(ui.组合框_颜色选择, c.colour);
        if (c.mode >= 0) Choose(ui.组合框_显示模式, c.mode);
        Choose(ui.组合框_云播接口, c.endpoint);
        ui.按钮_保存设置->click();
        EXPECT_EQ(Message(app), QString::fromUtf8(c.message));
        const bool saved = std::string(c.message) == "保存成功";
        EXPECT_EQ(std::filesystem::exists(app.dir() / "config.ini"), saved);
        // Written as typed; the file's rules trim blanks around a value when it is read.
        if (saved) {
            EXPECT_EQ(Stored(app, SettingId::Opacity), QString::fromUtf8(c.opacity).trimmed().toStdString());
        }
    }
}

// A directory named config.ini stands where the file should go, so writing fails although every
// check passes. The failed save does not count as one, and the panel still refuses to close.
TEST(SettingsPanelTest, ASaveThatCannotBeWrittenIsNotReportedAsSaved) {
    ProgramHarness app(SlowCountdown(), [](const auto& dir) { std::filesystem::create_directory(dir / "config.ini"); });
    MainControls& ui = app.ui();
    ui.按钮_关闭说明->click();
    ui.编辑框_透明度->setText(QStringLiteral("200"));
    Choose(ui.组合框_颜色选择, 0);
    Choose(ui.组合框_显示模式, 0);
    Choose(ui.组合框_云播接口, 1);
    ui.按钮_保存设置->click();
    EXPECT_EQ(Message(app), QStringLiteral("保存失败：无法写入 config.ini，设置未保存。"));
    ui.超级按钮_关闭设置->click();
    EXPECT_FALSE(ui.选择夹->isHidden());
}

// Both runs choose the normal list and differ only in the save. Without it, closing returns to
// mode "1" and the default list; with it, mode "2" and the normal list stay.
TEST(SettingsPanelTest, AnUnsavedDisplayModeIsDroppedOnClosing) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        ProgramHarness app(SlowCountdown(), [](const auto& dir) { WriteConfig(dir, SavedConfigLines()); });
        MainControls& ui = app.ui();
        // The saved settings reach the state some time after the start, so the test waits for them
        // before using the panel.
        ASSERT_TRUE(WaitUntil([&] { return app.state().DisplayMode == "1"; }));
        ui.按钮_关闭说明->click();
        ui.超级按钮_设置->click();
        // The list is hidden while the panel is open, so the checks after closing show which list
        // is brought back.
        EXPECT_TRUE(ui.超级列表框_默认->isHidden());
        EXPECT_EQ(ui.组合框_显示模式->currentIndex(), 0);
        EXPECT_EQ(ui.编辑框_透明度->text(), QStringLiteral("200"));
        Choose(ui.组合框_显示模式, 1);
        if (save) ui.按钮_保存设置->click();
        ui.超级按钮_关闭设置->click();
        EXPECT_EQ(ui.超级列表框_普通->isHidden(), !save);
        EXPECT_EQ(ui.超级列表框_默认->isHidden(), save);
        EXPECT_EQ(app.state().DisplayMode, save ? "2" : "1");
    }
}

// Translation and preview are written to the file by the click itself. Edge hiding sits in the
// panel: its click changes only the state, and the file keeps "1" until a save.
TEST(SettingsPanelTest, OptionCheckboxesWriteTheirKeyAtOnce) {
    ProgramHarness app(SlowCountdown(), [](const auto& dir) { WriteConfig(dir, SavedConfigLines()); });
    MainControls& ui = app.ui();
    ui.按钮_关闭说明->click();
    ui.选择框_翻译->click();
    EXPECT_EQ(Stored(app, SettingId::TranslateMode), "2");
    EXPECT_EQ(app.state().TranslateMode, "2");
    ui.选择框_预览->click();
    EXPECT_EQ(Stored(app, SettingId::PreviewMode), "1");
    // Opened directly, so that closing can be checked without a row or a poster download.
    ui.预览窗口->Open();
    ui.选择框_预览->click();
    EXPECT_EQ(Stored(app, SettingId::PreviewMode), "2");
    EXPECT_FALSE(ui.预览窗口->IsOpen()); // turning preview off closes the window

    ui.超级按钮_设置->click();
    ui.选择框_贴边隐藏->click();
    EXPECT_EQ(app.state().EdgeHideMode, "2");
    EXPECT_EQ(Stored(app, SettingId::EdgeHide), "1"); // written only by a save
}

// The config holds only the display mode, so there is no colour to show. The first opening writes
// the default but leaves the box without a selection; the second reads "65280" back and selects
// entry 0.
TEST(SettingsPanelTest, AnEmptyColourIsGivenTheDefaultWhenThePanelOpens) {
    ProgramHarness app(SlowCountdown(), [](const auto& dir) {
        WriteConfig(dir, "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n");
    });
    app.ui().按钮_关闭说明->click();
    app.ui().超级按钮_设置->click();
    EXPECT_EQ(Stored(app, SettingId::TextColour), "65280");
    EXPECT_EQ(app.ui().组合框_颜色选择->currentIndex(), -1); // the box follows on the next opening
    app.ui().超级按钮_关闭设置->click();
    app.ui().超级按钮_设置->click();
    EXPECT_EQ(app.ui().组合框_颜色选择->currentIndex(), 0);
}

} // namespace
} // namespace pianta::test
