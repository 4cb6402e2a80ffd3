// Start-up: the window as it is created, the explanation countdown ending in the first-run or the ready
// state, the panel closed by hand, the stored settings at start, and the program's end.

#include "support/ProgramHarness.h"

#include "core/config/Settings.h"
#include "gui/browse/StatusBar.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/MainWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// The controls the ready state enables.
const char* const kMainControls[] = {"按钮_云播历史", "组合框_分类",   "编辑框_搜索",
                                     "按钮_搜索",     "超级按钮_设置", "选择框_翻译",
                                     "选择框_预览",   "选择框_换色",   "选择框_透明"};
const char* const kPagingButtons[] = {"按钮_首页", "按钮_上一页", "按钮_尾页", "按钮_下一页"};

ProgramHarness::Options unstarted() {
    ProgramHarness::Options options;
    options.start = false;
    return options;
}

bool ticked(ProgramHarness& app, const char* name) {
    return app.find<QAbstractButton>(name)->isChecked();
}

TEST(StartupTest, TheWindowIsCreatedInItsDefinedState) {
    ProgramHarness app(unstarted());
    QWidget& window = app.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("青鸾片台"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.pos(), QPoint(50, 50));

    struct Expected {
        const char* name;
        bool enabled;
        bool hidden;
    };
    const Expected states[] = {
        {"超级列表框_默认", true, false}, {"超级列表框_普通", true, true}, {"选择夹", true, true},
        {"外形框_说明", true, false},     {"组合框_分类", false, false},   {"标签_分类限时", true, true},
        {"编辑框_搜索", false, false},    {"按钮_搜索", false, false},     {"按钮_云播历史", false, false},
        {"超级按钮_设置", false, false},  {"按钮_首页", false, false},     {"按钮_上一页", false, false},
        {"按钮_尾页", false, false},      {"按钮_下一页", false, false},   {"透明标签_错误提示", true, true},
        {"选择框_翻译", true, false},     {"选择框_预览", true, false},    {"列表载入标记", true, true},
    };
    for (const Expected& e : states) {
        SCOPED_TRACE(e.name);
        auto* control = app.find<QWidget>(e.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->isEnabled(), e.enabled);
        EXPECT_EQ(control->isHidden(), e.hidden);
    }
    EXPECT_TRUE(ticked(app, "选择框_翻译"));
    EXPECT_FALSE(ticked(app, "选择框_预览"));
    EXPECT_TRUE(ticked(app, "选择框_贴边隐藏"));
    EXPECT_TRUE(ticked(app, "单选框_浏览器"));
    EXPECT_EQ(app.find<QComboBox>("组合框_分类")->count(), 12);
    EXPECT_EQ(app.find<QComboBox>("组合框_分类")->currentIndex(), -1);
    EXPECT_EQ(app.find<QAbstractButton>("按钮_关闭说明")->text(), QStringLiteral("关 闭"));
    EXPECT_EQ(app.find<QLabel>("透明标签_当前页")->text(), QStringLiteral("0"));
    EXPECT_EQ(app.find<StatusBar>("状态条1")->text(9), QStringLiteral("松涛社_墨筠"));
    EXPECT_EQ(app.find<StatusBar>("状态条1")->tip(1), QStringLiteral("列表载入提示"));
    EXPECT_EQ(app.program().edgeDocking().timer().interval(), 500);
    EXPECT_TRUE(app.program().edgeDocking().timer().isActive());
    // The explanation panel lies above the lists.
    const QWidget* panel = app.find<QWidget>("外形框_说明");
    const QObjectList& stack = panel->parentWidget()->children(); // the last child is drawn on top
    EXPECT_GT(stack.indexOf(panel), stack.indexOf(app.find<QWidget>("超级列表框_默认")->parentWidget()));
}

TEST(StartupTest, WithoutConfigTheCountdownEndsInTheFirstRunState) {
    ProgramHarness::Options options = unstarted();
    options.step = 100ms;
    ProgramHarness app(options);
    // Every caption the close button takes, sampled far more often than it changes.
    std::vector<QString> captions;
    auto* close = app.find<QAbstractButton>("按钮_关闭说明");
    ASSERT_TRUE(app.program().start());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (captions.empty() || captions.back() != close->text()) captions.push_back(close->text());
            return !app.find<QWidget>("选择夹")->isHidden();
        },
        10000));
    EXPECT_EQ(captions,
              (std::vector<QString>{"关 闭", "关闭(4)", "关闭(3)", "关闭(2)", "关闭(1)", "关闭(0)"}));
    EXPECT_TRUE(app.find<QWidget>("超级列表框_默认")->isHidden());
    EXPECT_TRUE(app.find<QWidget>("超级列表框_普通")->isHidden());
    EXPECT_FALSE(app.find<QWidget>("外形框_说明")->isHidden()); // stays until the user closes it
    for (const char* name :
         {"超级按钮_设置", "选择框_翻译", "选择框_预览", "选择框_换色", "选择框_透明", "组合框_分类"})
        EXPECT_FALSE(app.find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(std::filesystem::exists(app.dir() / "config.ini")); // nothing written
}

TEST(StartupTest, WithConfigTheCountdownEndsReady) {
    ProgramHarness app(ProgramHarness::Options{},
                       [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    ASSERT_EVENTUALLY(app.find<QWidget>("外形框_说明")->isHidden());
    for (const char* name : kMainControls)
        EXPECT_TRUE(app.find<QWidget>(name)->isEnabled()) << name;
    for (const char* name : kPagingButtons)
        EXPECT_FALSE(app.find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(app.find<QWidget>("选择夹")->isHidden());
    EXPECT_FALSE(app.find<QWidget>("超级列表框_默认")->isHidden());
}

TEST(StartupTest, ClosingThePanelByHandLeavesTheCountdownOnlyItsCaption) {
    ProgramHarness::Options options;
    options.step = 150ms;
    ProgramHarness app(options, [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    auto* close = app.find<QAbstractButton>("按钮_关闭说明");
    ASSERT_EVENTUALLY(close->text() == QStringLiteral("关闭(3)"));
    ASSERT_FALSE(app.find<QWidget>("外形框_说明")->isHidden())
        << "the countdown ended before the user's click";
    app.click("按钮_关闭说明");
    EXPECT_TRUE(app.find<QWidget>("外形框_说明")->isHidden());
    for (const char* name : kMainControls)
        EXPECT_TRUE(app.find<QWidget>(name)->isEnabled()) << name;
    // The settings page opened meanwhile stays open when the countdown ends.
    app.click("超级按钮_设置");
    ASSERT_EVENTUALLY(close->text() == QStringLiteral("关闭(0)"));
    QTest::qWait(100);
    EXPECT_FALSE(app.find<QWidget>("选择夹")->isHidden());
    EXPECT_FALSE(app.find<QWidget>("超级按钮_设置")->isEnabled());
    EXPECT_TRUE(app.find<QWidget>("外形框_说明")->isHidden());
}

TEST(StartupTest, ClosingThePanelByHandOnAFirstRunOpensTheSettings) {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1);
    ProgramHarness app(options);
    app.click("按钮_关闭说明");
    EXPECT_TRUE(app.find<QWidget>("外形框_说明")->isHidden());
    EXPECT_FALSE(app.find<QWidget>("选择夹")->isHidden());
    EXPECT_FALSE(app.find<QWidget>("超级按钮_设置")->isEnabled());
    EXPECT_FALSE(app.find<QWidget>("组合框_分类")->isEnabled());
}

TEST(StartupTest, StoredSettingsReachTheControlsAndOddValuesChangeNothing) {
    struct Case {
        const char* name;
        const char* config;
        bool normalShown;
        bool translateTicked;
        bool previewTicked;
    };
    const Case cases[] = {
        {"normal view, no translation, preview",
         "[显示模式(1,默认;2,普通)]\r\n显示模式=2\r\n[翻译模式(1,选中;2,未选中)]\r\n翻译模式=2\r\n"
         "[预览模式(1,选中;2,未选中)]\r\n预览模式=1\r\n",
         true, false, true},
        {"flags that are neither 1 nor 2",
         "[显示模式(1,默认;2,普通)]\r\n显示模式=yes\r\n[翻译模式(1,选中;2,未选中)]\r\n翻译模式=01\r\n"
         "[预览模式(1,选中;2,未选中)]\r\n预览模式=\r\n",
         false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness::Options options;
        options.step = std::chrono::hours(1);
        ProgramHarness app(options, [&](const auto& dir) { writeConfig(dir, c.config); });
        EXPECT_EQ(!app.find<QWidget>("超级列表框_普通")->isHidden(), c.normalShown);
        EXPECT_EQ(app.find<QWidget>("超级列表框_默认")->isHidden(), c.normalShown);
        EXPECT_EQ(ticked(app, "选择框_翻译"), c.translateTicked);
        EXPECT_EQ(ticked(app, "选择框_预览"), c.previewTicked);
    }
}

TEST(StartupTest, ExitStopsWhatWaits) {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1); // the countdown would wait an hour for its first step
    ProgramHarness app(options);
    bool finished = false;
    QObject::connect(&app.program(), &Program::finished, [&] { finished = true; });
    app.program().exit();
    EXPECT_TRUE(app.program().exited());
    EXPECT_TRUE(finished);
    EXPECT_TRUE(app.window().isHidden());
    EXPECT_FALSE(app.program().edgeDocking().timer().isActive());
}

} // namespace
} // namespace pianta::test
