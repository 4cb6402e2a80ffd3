// Start-up: the window as it is created, the explanation countdown ending in the first-run or the ready
// state, the panel closed by hand, the stored settings at start, and the program's end.

#include "support/ProgramHarness.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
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
const char* const kMainControls[] = {
    names::kPlayHistoryButton, names::kCategoryBox,       names::kSearchEdit,
    names::kSearchButton,      names::kSettingsButton,    names::kTranslateCheck,
    names::kPreviewCheck,      names::kColourChangeCheck, names::kTransparencyCheck};
// Kept apart from the main controls because the ready state leaves these disabled; the test with a
// config checks both lists right after the countdown.
const char* const kPagingButtons[] = {names::kFirstPageButton, names::kPreviousPageButton,
                                      names::kLastPageButton, names::kNextPageButton};

// Builds the program without starting it, so a test can inspect the untouched window, or look up
// its widgets first and then call start() itself.
ProgramHarness::Options unstarted() {
    ProgramHarness::Options options;
    options.start = false;
    return options;
}

// Looks the control up as QAbstractButton, so one helper reads both check boxes and radio buttons.
// The result is dereferenced at once, so the name must belong to a button in the window.
bool ticked(ProgramHarness& app, const char* name) {
    return app.find<QAbstractButton>(name)->isChecked();
}

TEST(StartupTest, TheWindowIsCreatedInItsDefinedState) {
    ProgramHarness app(unstarted());
    QWidget& window = app.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("青鸾片台"));
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_EQ(window.pos(), QPoint(50, 50));

    // The two flags are independent: the settings page, for example, is enabled but hidden, while
    // the search box is shown but disabled. isHidden() reads the widget's own state, whereas
    // isVisible() would also depend on its parents.
    struct Expected {
        const char* name;
        bool enabled;
        bool hidden;
    };
    const Expected states[] = {
        {names::kSplitList, true, false},          {names::kWholeNameList, true, true},
        {names::kSettingsPage, true, true},        {names::kExplanationPanel, true, false},
        {names::kCategoryBox, false, false},       {names::kCategoryCooldownLabel, true, true},
        {names::kSearchEdit, false, false},        {names::kSearchButton, false, false},
        {names::kPlayHistoryButton, false, false}, {names::kSettingsButton, false, false},
        {names::kFirstPageButton, false, false},   {names::kPreviousPageButton, false, false},
        {names::kLastPageButton, false, false},    {names::kNextPageButton, false, false},
        {names::kSettingsMessage, true, true},     {names::kTranslateCheck, true, false},
        {names::kPreviewCheck, true, false},       {names::kBusyMark, true, true},
    };
    for (const Expected& e : states) {
        SCOPED_TRACE(e.name);
        auto* control = app.find<QWidget>(e.name);
        // An assertion rather than an expectation, because the next lines dereference the pointer;
        // a missing control ends the test here with its name in the trace.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->isEnabled(), e.enabled);
        EXPECT_EQ(control->isHidden(), e.hidden);
    }
    EXPECT_TRUE(ticked(app, names::kTranslateCheck));
    EXPECT_FALSE(ticked(app, names::kPreviewCheck));
    EXPECT_TRUE(ticked(app, names::kEdgeHideCheck));
    EXPECT_TRUE(ticked(app, names::kBrowserRadio));
    EXPECT_EQ(app.find<QComboBox>(names::kCategoryBox)->count(), 12);
    // An index of -1 is Qt's value for no selection: the twelve categories are listed, but none is
    // chosen yet.
    EXPECT_EQ(app.find<QComboBox>(names::kCategoryBox)->currentIndex(), -1);
    EXPECT_EQ(app.find<QAbstractButton>(names::kExplanationCloseButton)->text(), QStringLiteral("关 闭"));
    EXPECT_EQ(app.find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("0"));
    EXPECT_EQ(app.find<StatusBar>(names::kStatusBar)->text(9), QStringLiteral("松涛社_墨筠"));
    EXPECT_EQ(app.find<StatusBar>(names::kStatusBar)->tip(1), QStringLiteral("列表载入提示"));
    EXPECT_TRUE(app.program().edgeDocking().enabled());
    // The explanation panel lies above the lists.
    const QWidget* panel = app.find<QWidget>(names::kExplanationPanel);
    const QObjectList& stack = panel->parentWidget()->children(); // the last child is drawn on top
    // Stacking order only means something between siblings, so the list's parent is looked up
    // among the panel's siblings, not the list itself.
    EXPECT_GT(stack.indexOf(panel), stack.indexOf(app.find<QWidget>(names::kSplitList)->parentWidget()));
}

// No setup callback writes a config here, which is what makes this a first run. The program is
// started by hand so that sampling covers the countdown from its first caption.
TEST(StartupTest, WithoutConfigTheCountdownEndsInTheFirstRunState) {
    ProgramHarness::Options options = unstarted();
    options.step = 100ms;
    ProgramHarness app(options);
    // Every caption the close button takes, sampled far more often than it changes.
    std::vector<QString> captions;
    auto* close = app.find<QAbstractButton>(names::kExplanationCloseButton);
    const QWidget* panel = app.find<QWidget>(names::kExplanationPanel);
    const QWidget* page = app.find<QWidget>(names::kSettingsPage);
    bool covered = false; // the panel ever seen over the settings page
    ASSERT_TRUE(app.program().start());
    // The condition doubles as the sampler. It records the caption before it tests for the
    // settings page, so a last caption set together with the page's opening is still captured by
    // the poll that ends the wait.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Appends only when the text differs from the last entry, so ten polls during 关闭(4)
            // leave a single entry.
            if (captions.empty() || captions.back() != close->text()) captions.push_back(close->text());
            // Once true it stays true, so even a brief overlap seen by one poll fails the check
            // after the wait.
            covered = covered || (!page->isHidden() && !panel->isHidden());
            return !page->isHidden();
        },
        10000));
    // Comparing the whole sequence also catches a skipped number, a wrong order or an extra
    // caption, which a check of the last text would miss.
    EXPECT_EQ(captions,
              (std::vector<QString>{"关 闭", "关闭(4)", "关闭(3)", "关闭(2)", "关闭(1)", "关闭(0)"}));
    EXPECT_TRUE(app.find<QWidget>(names::kSplitList)->isHidden());
    EXPECT_TRUE(app.find<QWidget>(names::kWholeNameList)->isHidden());
    // Closed at the countdown's end, as on every run: the settings form is in plain view.
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(covered);
    for (const char* name : {names::kSettingsButton, names::kTranslateCheck, names::kPreviewCheck,
                             names::kColourChangeCheck, names::kTransparencyCheck, names::kCategoryBox})
        EXPECT_FALSE(app.find<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(std::filesystem::exists(app.dir() / "config.ini")); // nothing written
}

// The default options start the program within the harness, and the callback puts the saved config
// into its directory, so the countdown leads to the ready state instead of the settings page.
TEST(StartupTest, WithConfigTheCountdownEndsReady) {
    ProgramHarness app(ProgramHarness::Options{},
                       [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    // The panel's hiding marks the countdown's end. The checks below do not wait, so the ready
    // state must be complete by the time the panel is seen hidden.
    ASSERT_EVENTUALLY(app.find<QWidget>(names::kExplanationPanel)->isHidden());
    for (const char* name : kMainControls)
        EXPECT_TRUE(app.find<QWidget>(name)->isEnabled()) << name;
    for (const char* name : kPagingButtons)
        EXPECT_FALSE(app.find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(app.find<QWidget>(names::kSettingsPage)->isHidden());
    EXPECT_FALSE(app.find<QWidget>(names::kSplitList)->isHidden());
}

TEST(StartupTest, ClosingThePanelByHandLeavesTheCountdownOnlyItsCaption) {
    ProgramHarness::Options options;
    // Leaves room for the click: from 关闭(3) the captions 2, 1 and 0 are still to come, about 450
    // ms at 150 ms a step.
    options.step = 150ms;
    ProgramHarness app(options, [](const auto& dir) { writeConfig(dir, savedConfigLines()); });
    auto* close = app.find<QAbstractButton>(names::kExplanationCloseButton);
    ASSERT_EVENTUALLY(close->text() == QStringLiteral("关闭(3)"));
    ASSERT_FALSE(app.find<QWidget>(names::kExplanationPanel)->isHidden())
        << "the countdown ended before the user's click";
    app.click(names::kExplanationCloseButton);
    EXPECT_TRUE(app.find<QWidget>(names::kExplanationPanel)->isHidden());
    // Checked straight after the click, without waiting: closing the panel itself brings the ready
    // state, while the countdown is still running.
    for (const char* name : kMainControls)
        EXPECT_TRUE(app.find<QWidget>(name)->isEnabled()) << name;
    // The settings page opened meanwhile stays open when the countdown ends.
    app.click(names::kSettingsButton);
    // The caption's last step and the countdown's end come together.
    ASSERT_EVENTUALLY(close->text() == QStringLiteral("关闭(0)"));
    EXPECT_FALSE(app.find<QWidget>(names::kSettingsPage)->isHidden());
    // The settings button is disabled while its page is open. Were the countdown's end to enter
    // the ready state a second time, the button would be enabled again or the page closed.
    EXPECT_FALSE(app.find<QWidget>(names::kSettingsButton)->isEnabled());
    EXPECT_TRUE(app.find<QWidget>(names::kExplanationPanel)->isHidden());
}

TEST(StartupTest, ClosingThePanelByHandOnAFirstRunOpensTheSettings) {
    ProgramHarness::Options options;
    // With an hour to a step the countdown cannot act during the test, so whatever changes below
    // comes from the click alone.
    options.step = std::chrono::hours(1);
    ProgramHarness app(options);
    app.click(names::kExplanationCloseButton);
    EXPECT_TRUE(app.find<QWidget>(names::kExplanationPanel)->isHidden());
    EXPECT_FALSE(app.find<QWidget>(names::kSettingsPage)->isHidden());
    EXPECT_FALSE(app.find<QWidget>(names::kSettingsButton)->isEnabled());
    EXPECT_FALSE(app.find<QWidget>(names::kCategoryBox)->isEnabled());
}

TEST(StartupTest, StoredSettingsReachTheControlsAndOddValuesChangeNothing) {
    struct Case {
        const char* name;
        const char* config;
        // True expects the whole-name list shown and the split list hidden; false expects the
        // reverse.
        bool normalShown;
        bool translateTicked;
        bool previewTicked;
    };
    // The first row sets each flag to the opposite of its default, so a flag that was not read
    // would show. The second gives yes, 01 and an empty value, and expects the defaults: split
    // lists, translation ticked, preview not ticked.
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
        // Holds the countdown at its beginning, so the test shows that stored settings reach the
        // controls at start and not only once the countdown ends.
        options.step = std::chrono::hours(1);
        ProgramHarness app(options, [&](const auto& dir) { writeConfig(dir, c.config); });
        // Both lists are compared with the same flag, so showing both or neither fails as well.
        EXPECT_EQ(!app.find<QWidget>(names::kWholeNameList)->isHidden(), c.normalShown);
        EXPECT_EQ(app.find<QWidget>(names::kSplitList)->isHidden(), c.normalShown);
        EXPECT_EQ(ticked(app, names::kTranslateCheck), c.translateTicked);
        EXPECT_EQ(ticked(app, names::kPreviewCheck), c.previewTicked);
    }
}

TEST(StartupTest, ExitStopsWhatWaits) {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1); // the countdown would wait an hour for its first step
    ProgramHarness app(options);
    bool finished = false;
    // Connected before exit() and read right after it with no event loop in between, so the signal
    // has to be emitted during the call.
    QObject::connect(&app.program(), &Program::finished, [&] { finished = true; });
    app.program().exit();
    EXPECT_TRUE(app.program().exited());
    EXPECT_TRUE(finished);
    EXPECT_TRUE(app.window().isHidden());
    // Edge docking must be switched off and its timer stopped too, so that nothing still fires
    // after the program has ended.
    EXPECT_FALSE(app.program().edgeDocking().timer().isActive());
    EXPECT_FALSE(app.program().edgeDocking().enabled());
}

} // namespace
} // namespace pianta::test
