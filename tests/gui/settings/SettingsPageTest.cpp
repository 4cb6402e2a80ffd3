// The settings page on the real window: the first-run flow, the save's checks, the display mode, and
// the option checkboxes.

#include "support/ProgramHarness.h"

#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/config/ProfileFile.h"
#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/settings/SettingsPage.h"
#include "gui/shell/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace pianta::test {
namespace {

// Replaces what the field holds. The text goes in key by key, so it passes through the field's own
// key handling as a user's typing does. With an empty text no key is sent and the field is simply
// left empty.
void type(ProgramHarness& app, const char* edit, const QString& text) {
    auto* box = app.find<QLineEdit>(edit);
    box->clear();
    QTest::keyClicks(box, text);
}

// With an hour to each step the countdown does not advance within a test, so each test clicks
// kExplanationCloseButton before it does anything else.
ProgramHarness::Options slowCountdown() {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1); // the panel is closed by hand in these tests
    return options;
}

// Opens a new ConfigStore on the file at each call, so the answer is what is on disk at that
// moment and not what the running program remembers. A setting with no value in the file comes
// back as an empty string.
std::string stored(ProgramHarness& app, SettingId id) {
    return ConfigStore(app.dir() / kConfigFileName).readSetting(id);
}

// A hidden label counts as no message, whatever text it may still carry, so the tests can check
// for an empty string alone.
QString message(ProgramHarness& app) {
    auto* label = app.find<QLabel>(names::kSettingsMessage);
    return label->isHidden() ? QString() : label->text();
}

// Asks for the widget's own hidden flag. isVisible() would also depend on every parent up to the
// window, so a widget on a page that is not in front would count as missing.
bool shown(ProgramHarness& app, const char* name) {
    return !app.find<QWidget>(name)->isHidden();
}

TEST(SettingsPageTest, FirstRunFromNoConfigToTheChosenList) {
    ProgramHarness app(slowCountdown());
    app.click(names::kExplanationCloseButton);
    ASSERT_TRUE(shown(app, names::kSettingsPage));

    // With nothing saved yet the close is refused: the message says to save first and the page
    // stays.
    app.click(names::kCloseSettingsButton);
    EXPECT_EQ(message(app), QStringLiteral("请保存设置后再点击关闭按钮。"));
    EXPECT_TRUE(shown(app, names::kSettingsPage));

    type(app, names::kOpacityEdit, QStringLiteral("200"));
    app.choose(names::kColourBox, 2);
    app.choose(names::kDisplayModeBox, 1);
    app.choose(names::kEndpointBox, 0);
    app.click(names::kClipboardRadio);
    app.click(names::kSaveButton);
    EXPECT_EQ(message(app), QStringLiteral("保存成功"));
    // The file holds the colour's own number, not the entry chosen: entry 2 is stored as 255. The
    // display mode is counted from 1 in the file and from 0 in the box, so entry 1 is stored as 2.
    EXPECT_EQ(stored(app, SettingId::TextColour), "255");
    EXPECT_EQ(stored(app, SettingId::DisplayMode), "2");
    EXPECT_EQ(stored(app, SettingId::Opacity), "200");
    EXPECT_EQ(stored(app, SettingId::CloudPlayPrefix), "https://yunbo.example.com/playm3u8/?url=");
    EXPECT_EQ(stored(app, SettingId::OpenMode), "2");
    // The test never touched this checkbox, yet the save writes it, unlike the three settings
    // below, which stay out of the file until they are changed.
    EXPECT_EQ(stored(app, SettingId::EdgeHide), "1");
    for (const SettingId id :
         {SettingId::PageCacheMinutes, SettingId::PrefetchNextPage, SettingId::SearchHistoryLength})
        EXPECT_EQ(stored(app, id), "") << "left at its default";
    EXPECT_TRUE(shown(app, names::kSettingsPage)); // the page stays open after a save

    // The page can be closed from its second tab as well. The same save that lifts the refusal met
    // above lets this button close the page and clears the message with it.
    app.find<QTabWidget>(names::kSettingsPage)->setCurrentIndex(1);
    app.click(names::kCloseNotesButton);
    EXPECT_FALSE(shown(app, names::kSettingsPage));
    EXPECT_TRUE(message(app).isEmpty());
    // Display mode entry 1, saved above, decides which of the two lists appears once the page is
    // gone.
    EXPECT_TRUE(shown(app, names::kWholeNameList));
    EXPECT_FALSE(shown(app, names::kSplitList));
    for (const char* name : {names::kCategoryBox, names::kSearchEdit, names::kSearchButton,
                             names::kSettingsButton, names::kTranslateCheck, names::kTransparencyCheck,
                             names::kWholeNameList, names::kPlayHistoryButton})
        EXPECT_TRUE(app.find<QWidget>(name)->isEnabled()) << name;
}

TEST(SettingsPageTest, SaveChecksInOrderAndWritesNothingOnRefusal) {
    struct Case {
        const char* opacity;
        // Entry of the colour box; -1 leaves the box untouched, as a first run shows it. The mode
        // below works the same way.
        int colour;
        int mode;
        int endpoint; // entry of the endpoint box; 2 (custom) empties the address
        const char* message;
        const char* typed = nullptr; // then typed into the address box
    };
    // The rows follow the order of the checks: opacity, colour, display mode, address. The third
    // row fails all four and must name only the opacity. 99 and 256 lie just outside the range,
    // 100 and 255 are its accepted ends, and 1e2 is refused although it could be read as 100.
    const Case cases[] = {
        {"99", 0, 0, 0, "透明度范围（100-255），请重新输入。"},
        {"256", 0, 0, 0, "透明度范围（100-255），请重新输入。"},
        {"", -1, -1, 2, "透明度范围（100-255），请重新输入。"}, // the first failing check only
        {"1e2", 0, 0, 0, "透明度范围（100-255），请重新输入。"},
        {"100", -1, 0, 0, "请选择字体颜色。"},
        {"255", 0, -1, 0, "请选择显示模式。"},
        {"150", 0, 0, 2, "云播接口不可为空"},
        {"150", 0, 0, 2, "云播接口须是以 http:// 或 https:// 开头的网址", "abc"},
        {"150", 0, 0, 0, "云播接口须是以 http:// 或 https:// 开头的网址", "javascript:open("},
        {"150", 0, 0, 2, "云播接口须是以 http:// 或 https:// 开头的网址", "magnet:?xt="},
        {"150", 0, 0, 2, "保存成功", "http://127.0.0.1:8080/play?url="},
        {"100", 5, 0, 1, "保存成功"},
        {" 255 ", 0, 1, 0, "保存成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opacity) + " -> " + c.message);
        // Each case gets a new program in a folder with no config.ini. Were the folder shared, a
        // file left by a case that saved would spoil the existence check of the next refusal.
        ProgramHarness app(slowCountdown());
        app.click(names::kExplanationCloseButton);
        type(app, names::kOpacityEdit, QString::fromUtf8(c.opacity));
        if (c.colour >= 0) app.choose(names::kColourBox, c.colour);
        if (c.mode >= 0) app.choose(names::kDisplayModeBox, c.mode);
        app.choose(names::kEndpointBox, c.endpoint);
        // Has to come after the endpoint is chosen, because choosing an entry sets the address
        // field and would overwrite what was typed.
        if (c.typed) type(app, names::kEndpointEdit, QString::fromUtf8(c.typed));
        app.click(names::kSaveButton);
        EXPECT_EQ(message(app), QString::fromUtf8(c.message));
        const bool saved = std::string(c.message) == "保存成功";
        // The file did not exist before the click, so its absence proves that a refused save wrote
        // nothing at all, not even the fields that had passed.
        EXPECT_EQ(std::filesystem::exists(app.dir() / "config.ini"), saved);
        // Written as typed; the file's rules trim blanks around a value when it is read.
        if (saved) {
            // The row with blanks around 255 passes the check and reads back as 255.
            EXPECT_EQ(stored(app, SettingId::Opacity), QString::fromUtf8(c.opacity).trimmed().toStdString());
        }
    }
}

TEST(SettingsPageTest, AProblemToldGoesOnceItIsPutRightAndStaysUntilThen) {
    struct Case {
        const char* problem;
        std::function<void(ProgramHarness&)> breakIt; // from a form that saves
        std::function<void(ProgramHarness&)> notYet;  // an edit that leaves it as it was
        std::function<void(ProgramHarness&)> putRight;
    };
    // Builds an edit for the table below. The returned function keeps the pointers and not a copy
    // of the text, so the arguments must outlive it, as string literals do.
    const auto typed = [](const char* edit, const char* text) {
        return [edit, text](ProgramHarness& app) { type(app, edit, QString::fromUtf8(text)); };
    };
    // Sets the index directly, since a user has no entry to pick that means nothing chosen. It
    // puts the box back to the state in which a save is refused.
    const auto noEntry = [](const char* box) {
        return [box](ProgramHarness& app) { app.find<QComboBox>(box)->setCurrentIndex(-1); };
    };
    // In the opacity row 99 is told, 256 is still out of range and keeps the message, and 255
    // clears it. In the colour row the middle edit is a valid opacity of 120: correcting a
    // different field must not clear a message about the colour. Two rows make no middle edit.
    const Case cases[] = {
        {"透明度范围（100-255），请重新输入。", typed(names::kOpacityEdit, "99"),
         typed(names::kOpacityEdit, "256"), typed(names::kOpacityEdit, "255")},
        {"请选择字体颜色。", noEntry(names::kColourBox), typed(names::kOpacityEdit, "120"),
         [](ProgramHarness& app) { app.choose(names::kColourBox, 1); }},
        {"请选择显示模式。", noEntry(names::kDisplayModeBox), [](ProgramHarness&) {},
         [](ProgramHarness& app) { app.choose(names::kDisplayModeBox, 1); }},
        {"云播接口不可为空", typed(names::kEndpointEdit, ""), [](ProgramHarness&) {},
         typed(names::kEndpointEdit, "https://play.example/?url=")},
        {"云播接口须是以 http:// 或 https:// 开头的网址", typed(names::kEndpointEdit, "ftp://x/"),
         typed(names::kEndpointEdit, "javascript:"), typed(names::kEndpointEdit, "http://127.0.0.1/?url=")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        ProgramHarness app(slowCountdown());
        app.click(names::kExplanationCloseButton);
        // Fills in a form that would save, so the message that follows can come only from what
        // breakIt spoils.
        type(app, names::kOpacityEdit, QStringLiteral("200"));
        app.choose(names::kColourBox, 0);
        app.choose(names::kDisplayModeBox, 0);
        app.choose(names::kEndpointBox, 0);
        c.breakIt(app);
        app.click(names::kSaveButton);
        ASSERT_EQ(message(app), QString::fromUtf8(c.problem));
        c.notYet(app);
        EXPECT_EQ(message(app), QString::fromUtf8(c.problem)) << "not put right yet";
        c.putRight(app);
        // Checked before the second save, so it is the edit that clears the message. The save
        // after it then shows that nothing else in the form was wrong.
        EXPECT_TRUE(message(app).isEmpty());
        app.click(names::kSaveButton);
        EXPECT_EQ(message(app), QStringLiteral("保存成功"));
    }
}

TEST(SettingsPageTest, ClearingTheCacheOrTheMarksAsksFirstSayingWhatIsLost) {
    const struct {
        const char* button;
        const char* lost; // a word of what the question says is lost
        // The signal is held as a pointer to member, so one loop can spy on either button's
        // request.
        void (SettingsPage::*cleared)();
        const char* done;
    } buttons[] = {
        {names::kClearCacheButton, "海报", &SettingsPage::cacheClearRequested,
         "已清除缓存（页面、详细页和海报）"},
        {names::kClearMarksButton, "标记", &SettingsPage::marksClearRequested, "已清除标记"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        ProgramHarness app(slowCountdown());
        app.click(names::kExplanationCloseButton);
        SettingsPage& page = *app.find<SettingsPage>(names::kSettingsPage);
        // Both are set by hand, so the test does not depend on whether a new program has anything
        // cached or marked.
        page.setCacheClearable(true);
        page.setMarksClearable(true);
        QSignalSpy clears(&page, b.cleared);
        // The answer must be set before the click, because the question is put and answered while
        // the click is being handled.
        app.desktop().answer = false;
        app.click(b.button);
        ASSERT_EQ(app.desktop().questions.size(), 1u);
        EXPECT_NE(app.desktop().questions[0].text.find(b.lost), std::string::npos)
            << app.desktop().questions[0].text;
        EXPECT_EQ(clears.count(), 0) << "answered no: nothing cleared";
        EXPECT_NE(message(app), QString::fromUtf8(b.done));
        app.desktop().answer = true;
        app.click(b.button);
        // The spy counts over both clicks, so a total of 1 means that only the confirmed one sent
        // the request.
        EXPECT_EQ(clears.count(), 1);
        EXPECT_EQ(message(app), QString::fromUtf8(b.done));
    }
}

TEST(SettingsPageTest, ASaveThatCannotBeWrittenIsNotReportedAsSaved) {
    // A folder in the place of config.ini can be neither read nor written as a file, and that
    // holds for every user, including root, whom file permissions would not stop.
    ProgramHarness app(slowCountdown(),
                       [](const auto& dir) { std::filesystem::create_directory(dir / "config.ini"); });
    app.click(names::kExplanationCloseButton);
    type(app, names::kOpacityEdit, QStringLiteral("200"));
    app.choose(names::kColourBox, 0);
    app.choose(names::kDisplayModeBox, 0);
    app.choose(names::kEndpointBox, 1);
    app.click(names::kSaveButton);
    EXPECT_EVENTUALLY(!message(app).isEmpty());
    EXPECT_EQ(message(app), QStringLiteral("设置未保存：无法读取 config.ini"));
    // A failed save does not count as a save: the page still refuses to close, as on a first run.
    app.click(names::kCloseSettingsButton);
    EXPECT_TRUE(shown(app, names::kSettingsPage));
}

// On the first-run page, where the window has no room to spare: a refused save, a failed one and the
// refused close each say why without making the page or the window any larger.
TEST(SettingsPageTest, AMessageTakesNoNewRoom) {
    ProgramHarness app(slowCountdown(),
                       [](const auto& dir) { std::filesystem::create_directory(dir / "config.ini"); });
    app.click(names::kExplanationCloseButton);
    QWidget& window = app.window();
    QWidget* page = app.find<QWidget>(names::kSettingsPage);
    // Lets pending layout work finish first, so that the sizes taken below are settled ones.
    QCoreApplication::processEvents();
    const QSize windowSize = window.size();
    const QSize pageSize = page->size();
    // The steps run in this order on one program, each starting from the message the last one
    // left: the opacity refusal, then the failed write, then the refused close.
    const std::function<void()> steps[] = {
        [&] { app.click(names::kSaveButton); }, // no opacity
        [&] {
            type(app, names::kOpacityEdit, QStringLiteral("200"));
            app.choose(names::kColourBox, 0);
            app.choose(names::kDisplayModeBox, 0);
            app.choose(names::kEndpointBox, 1);
            app.click(names::kSaveButton); // config.ini cannot be written
        },
        [&] { app.click(names::kCloseSettingsButton); },
    };
    for (const auto& step : steps) {
        const QString before = message(app);
        step();
        // Each step must bring a different message, otherwise the size checks would only measure
        // the previous one again.
        ASSERT_EVENTUALLY(message(app) != before);
        // Qt lays widgets out again through posted events. Without this the old sizes would be
        // compared and growth would go unnoticed.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), windowSize) << message(app).toStdString();
        EXPECT_EQ(page->size(), pageSize) << message(app).toStdString();
    }
}

TEST(SettingsPageTest, AnUnsavedDisplayModeIsDroppedOnClosing) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        ProgramHarness app(slowCountdown(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
        app.click(names::kExplanationCloseButton);
        app.click(names::kSettingsButton);
        // The list is hidden while the page is open, so seeing it after the close below shows that
        // closing brought it back.
        EXPECT_FALSE(shown(app, names::kSplitList));
        EXPECT_EQ(app.find<QComboBox>(names::kDisplayModeBox)->currentIndex(), 0);
        EXPECT_EQ(app.find<QLineEdit>(names::kOpacityEdit)->text(), QStringLiteral("200"));
        app.choose(names::kDisplayModeBox, 1);
        if (save) app.click(names::kSaveButton);
        app.click(names::kCloseSettingsButton);
        // Exactly one list is shown afterwards: the whole-name list if the choice of entry 1 was
        // saved, the split list if it was dropped.
        EXPECT_EQ(shown(app, names::kWholeNameList), save);
        EXPECT_EQ(shown(app, names::kSplitList), !save);
        EXPECT_EQ(app.settings().stored(setting::DisplayMode),
                  save ? ReleaseView::WholeName : ReleaseView::Split);
    }
}

TEST(SettingsPageTest, OptionCheckboxesWriteTheirKeyAtOnce) {
    ProgramHarness app(slowCountdown(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    app.click(names::kExplanationCloseButton);
    app.click(names::kTranslateCheck);
    EXPECT_EQ(stored(app, SettingId::TranslateMode), "2");
    app.click(names::kPreviewCheck);
    EXPECT_EQ(stored(app, SettingId::PreviewMode), "1");
    // Opened by hand so that there is a window for the next click to close.
    app.preview().open(QStringLiteral("x"));
    app.click(names::kPreviewCheck);
    EXPECT_EQ(stored(app, SettingId::PreviewMode), "2");
    EXPECT_FALSE(app.preview().isOpen()); // turning preview off closes the window

    app.click(names::kSettingsButton);
    app.click(names::kEdgeHideCheck);
    EXPECT_FALSE(app.find<QCheckBox>(names::kEdgeHideCheck)->isChecked());
    EXPECT_EQ(stored(app, SettingId::EdgeHide), "1"); // written only by a save
}

TEST(SettingsPageTest, AnOptionTheFileRefusesShowsWhatTheFileHoldsAndSaysWhy) {
    const std::string translateOn = savedConfigLines() + "[翻译模式(1,选中;2,未选中)]\r\n翻译模式=1\r\n";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> prepare;
        const char* told;
    } cases[] = {
        // A config.ini the user made read-only is refused, whoever runs the program.
        {"read-only",
         [&](const auto& dir) {
             // The lambda refers to translateOn instead of copying it, so that string has to be
             // declared before the table and outlive it.
             writeConfig(dir, translateOn);
             std::filesystem::permissions(dir / "config.ini", std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
         },
         "设置未保存：config.ini 是只读文件"},
        {"over 16 MiB",
         [&](const auto& dir) {
             writeConfig(dir, translateOn);
             // Appends one comment line. Its filler alone is as long as the limit, so the file
             // exceeds it whatever the lines before it take up.
             std::ofstream(dir / "config.ini", std::ios::binary | std::ios::app)
                 << ";" << std::string(kMaxProfileFileBytes, 'x') << "\r\n";
         },
         "设置未保存：config.ini 超过 16 MiB"},
        {"UTF-16",
         [](const auto& dir) {
             // Starts with the little-endian byte order mark, after which each ASCII character is
             // followed by a zero byte.
             std::string utf16 = "\xFF\xFE";
             for (const char c : std::string("[x]\r\ny=1\r\n"))
                 utf16 += std::string{c, '\0'};
             // Opened without the append flag, so it replaces anything the file held.
             std::ofstream(dir / "config.ini", std::ios::binary) << utf16;
         },
         "设置未保存：config.ini 是 UTF-16 编码的文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness app(slowCountdown(), c.prepare);
        app.click(names::kExplanationCloseButton);
        const auto before = std::filesystem::file_size(app.dir() / "config.ini");
        // Read from the box instead of assumed, since the prepared files differ: the UTF-16 one
        // has no translation setting at all.
        const bool ticked = app.find<QCheckBox>(names::kTranslateCheck)->isChecked();
        app.click(names::kTranslateCheck);
        EXPECT_EVENTUALLY(!app.desktop().messages.empty());
        EXPECT_EQ(app.find<QCheckBox>(names::kTranslateCheck)->isChecked(), ticked)
            << "the box went back to the stored value";
        // Compares the whole list, so a second box about the same refusal would fail the test too.
        EXPECT_EQ(app.desktop().messages,
                  (std::vector<RecordingDesktop::Shown>{{"提示", c.told, MessageIcon::Information}}));
        EXPECT_EQ(std::filesystem::file_size(app.dir() / "config.ini"), before);
    }
}

TEST(SettingsPageTest, AnEmptyColourIsGivenTheDefaultWhenThePageOpens) {
    ProgramHarness app(slowCountdown(), [](const auto& dir) {
        // The file has a display mode but no colour, which is the case the opening of the page has
        // to complete.
        writeConfig(dir, "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n");
    });
    app.click(names::kExplanationCloseButton);
    app.click(names::kSettingsButton);
    EXPECT_EQ(stored(app, SettingId::TextColour), "65280");
    EXPECT_EQ(app.find<QComboBox>(names::kColourBox)->currentIndex(),
              -1); // the box follows on the next opening
    // The first opening put 65280 in the file after the box had been filled, so only a second
    // opening can select the matching entry 0.
    app.click(names::kCloseSettingsButton);
    app.click(names::kSettingsButton);
    EXPECT_EQ(app.find<QComboBox>(names::kColourBox)->currentIndex(), 0);
}

// Types text into a number box over what it holds, as a user who selects all first.
void typeNumber(ProgramHarness& app, const char* box, const QString& text) {
    auto* spin = app.find<QSpinBox>(box);
    spin->selectAll();
    QTest::keyClicks(spin, text);
}

TEST(SettingsPageTest, TheCacheAndHistorySettingsAreWrittenBySaveOnlyOnceChanged) {
    ProgramHarness app(slowCountdown(), [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    app.click(names::kExplanationCloseButton);
    app.click(names::kSettingsButton);
    // The page shows 10, ticked and 50 although the file has no value for any of the three. The
    // save that follows must not write these defaults down.
    EXPECT_EQ(app.find<QSpinBox>(names::kPageCacheBox)->value(), 10);
    EXPECT_TRUE(app.find<QCheckBox>(names::kPrefetchCheck)->isChecked());
    EXPECT_EQ(app.find<QSpinBox>(names::kHistoryLengthBox)->value(), 50);
    app.click(names::kSaveButton);
    for (const SettingId id :
         {SettingId::PageCacheMinutes, SettingId::PrefetchNextPage, SettingId::SearchHistoryLength})
        EXPECT_EQ(stored(app, id), "") << "an unchanged setting is not written";

    typeNumber(app, names::kPageCacheBox, QStringLiteral("30"));
    app.click(names::kPrefetchCheck);
    typeNumber(app, names::kHistoryLengthBox, QStringLiteral("120")); // the box holds two digits at most
    app.click(names::kSaveButton);
    EXPECT_EQ(stored(app, SettingId::PageCacheMinutes), "30");
    EXPECT_EQ(stored(app, SettingId::PrefetchNextPage), "关");
    // Of the keys 1, 2 and 0 the last is not taken, so 12 is what the save finds in the box.
    EXPECT_EQ(stored(app, SettingId::SearchHistoryLength), "12");
}

} // namespace
} // namespace pianta::test
