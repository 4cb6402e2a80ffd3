// Start-up, the explanation countdown, the first-run and ready states, the loaders at start, and exit.

#include "support/ProgramHarness.h"

#include "app/WorkerPool.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QEvent>

#include <atomic>
#include <set>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// The controls the ready state enables.
const char* const kNavigationControls[] = {"按钮_云播历史", "组合框_分类", "编辑框_搜索", "按钮_搜索", "超级按钮_设置",
                                           "选择框_翻译",  "选择框_预览", "选择框_换色", "选择框_透明"};
// Kept apart from the list above because these stay disabled in the ready state too.
const char* const kPagingButtons[] = {"按钮_首页", "按钮_上一页", "按钮_尾页", "按钮_下一页"};

// Leaves the program built but not started, so a test can inspect it or attach a recorder first
// and then call Start() itself.
ProgramHarness::Options Unstarted() {
    ProgramHarness::Options options;
    options.start = false;
    return options;
}

TEST(StartupTest, TheWindowIsCreatedInItsDefinedState) {
    ProgramHarness app(Unstarted());
    QWidget& window = app.program().Window();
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
        {"外形框_说明", true, false},     {"组合框_分类", false, false},  {"标签_分类限时", true, true},
        {"编辑框_搜索", false, false},    {"按钮_搜索", false, false},    {"按钮_云播历史", false, false},
        {"超级按钮_设置", false, false},  {"按钮_首页", false, false},    {"按钮_上一页", false, false},
        {"按钮_尾页", false, false},      {"按钮_下一页", false, false},  {"透明标签_错误提示", true, true},
    };
    for (const Expected& e : states) {
        SCOPED_TRACE(e.name);
        auto* control = app.Find<QWidget>(e.name);
        // Ends the test at a name that finds no control, before the pointer is used.
        ASSERT_NE(control, nullptr);
        // A control also counts as disabled when a parent is, so an expected true covers its
        // parents as well.
        EXPECT_EQ(control->isEnabled(), e.enabled);
        // isHidden() reads the control's own flag, so the result does not depend on the window or
        // a parent being on screen.
        EXPECT_EQ(control->isHidden(), e.hidden);
    }
    EXPECT_TRUE(app.ui().选择框_翻译->isChecked());
    EXPECT_FALSE(app.ui().选择框_预览->isChecked());
    EXPECT_TRUE(app.ui().选择框_贴边隐藏->isChecked());
    EXPECT_TRUE(app.ui().单选框_浏览器->isChecked());
    EXPECT_EQ(app.ui().组合框_分类->count(), 12);
    // A combo box selects its first entry by itself when it is filled, so -1 with twelve entries
    // means that the selection was cleared on purpose.
    EXPECT_EQ(app.ui().组合框_分类->currentIndex(), -1);
    EXPECT_EQ(app.ui().按钮_关闭说明->text(), QStringLiteral("关 闭"));
    EXPECT_EQ(app.ui().透明标签_当前页->text(), QStringLiteral("0"));
    EXPECT_EQ(app.ui().状态条1->Text(9), QStringLiteral("松涛社_墨筠"));
    EXPECT_EQ(app.ui().状态条1->Tip(1), QStringLiteral("列表载入提示"));
    EXPECT_EQ(app.ui().时钟_贴边隐藏->interval(), 500);
    // The explanation panel lies above the list.
    const QObjectList& stack = app.ui().分组框_主界面->children(); // the last child is drawn on top
    // A panel that was not a direct child of this group would give index -1 and fail here.
    EXPECT_GT(stack.indexOf(app.ui().外形框_说明), stack.indexOf(app.ui().超级列表框_默认));
}

// Every caption the close button takes, as it takes it: workers hand their changes to the button as
// queued calls, which this filter carries out itself one at a time, however the event loop batches them.
class CaptionRecorder : public QObject {
public:
    // The recorder is declared after the harness in the test, so it goes first and the button
    // pointer stays valid for as long as the filter is installed.
    explicit CaptionRecorder(QAbstractButton* button) : button_(button) { button->installEventFilter(this); }
    const std::vector<QString>& Captions() const { return captions_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Queued calls arrive as MetaCall events; everything else passes on to the button
        // untouched.
        if (watched != button_ || event->type() != QEvent::MetaCall) return false;
        const QString before = button_->text();
        // event() is protected in the button's class but public in QObject, hence the cast. The
        // virtual call still reaches the button's own version, and calling it directly does not
        // pass through this filter again.
        static_cast<QObject*>(button_)->event(event);
        // A queued call that leaves the text as it was adds nothing, so the list holds changes,
        // not calls.
        if (button_->text() != before) captions_.push_back(button_->text());
        // Returning true keeps Qt from delivering the event itself, which would carry out the same
        // queued call twice.
        return true;
    }

private:
    QAbstractButton* button_;
    std::vector<QString> captions_;
};

TEST(StartupTest, WithoutConfigTheCountdownEndsInTheFirstRunState) {
    ProgramHarness::Options options = Unstarted();
    options.step = 50ms;
    ProgramHarness app(options);
    // Attached before Start(), so even the first caption is caught.
    CaptionRecorder recorder(app.ui().按钮_关闭说明);
    EXPECT_EQ(app.ui().按钮_关闭说明->text(), QStringLiteral("关 闭"));
    ASSERT_TRUE(app.program().Start());
    ASSERT_TRUE(WaitUntil([&] { return !app.ui().选择夹->isHidden(); }));
    // Each step shows what remains after it, so a count of five begins at 4. The exact list would
    // reveal a skipped, repeated or late caption.
    EXPECT_EQ(recorder.Captions(), (std::vector<QString>{"关闭(4)", "关闭(3)", "关闭(2)", "关闭(1)", "关闭(0)"}));
    const MainControls& ui = app.ui();
    EXPECT_TRUE(ui.超级列表框_默认->isHidden());
    EXPECT_TRUE(ui.超级列表框_普通->isHidden());
    EXPECT_FALSE(ui.外形框_说明->isHidden()); // stays until the user closes it
    for (QWidget* w : {static_cast<QWidget*>(ui.超级按钮_设置), static_cast<QWidget*>(ui.选择框_翻译),
                       static_cast<QWidget*>(ui.选择框_预览), static_cast<QWidget*>(ui.选择框_换色),
                       static_cast<QWidget*>(ui.选择框_透明), static_cast<QWidget*>(ui.组合框_分类)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(std::filesystem::exists(app.dir() / "config.ini")); // nothing written
}

TEST(StartupTest, WithConfigTheCountdownEndsReady) {
    ProgramHarness app(ProgramHarness::Options{}, [](const auto& dir) { WriteConfig(dir, SavedConfigLines()); });
    ASSERT_TRUE(WaitUntil([&] { return app.ui().外形框_说明->isHidden(); }));
    for (const char* name : kNavigationControls) EXPECT_TRUE(app.Find<QWidget>(name)->isEnabled()) << name;
    for (const char* name : kPagingButtons) EXPECT_FALSE(app.Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(app.ui().选择夹->isHidden());
    // The same countdown as on a first run, but a saved config leaves the settings hidden and the
    // default list showing.
    EXPECT_FALSE(app.ui().超级列表框_默认->isHidden());
}

TEST(StartupTest, ClosingThePanelByHandLeavesTheCountdownOnlyItsCaption) {
    ProgramHarness::Options options;
    // Slow enough to leave time for a click between two steps.
    options.step = 150ms;
    ProgramHarness app(options, [](const auto& dir) { WriteConfig(dir, SavedConfigLines()); });
    const QPushButton* close = app.ui().按钮_关闭说明;
    // Waits for 关闭(3) or later: the countdown is then known to be running, with up to three steps,
    // about 450 ms, to go.
    ASSERT_TRUE(WaitUntil([&] { return close->text() != QStringLiteral("关 闭") && close->text() != QStringLiteral("关闭(4)"); }));
    ASSERT_FALSE(app.ui().外形框_说明->isHidden()) << "the countdown ended before the user's click";
    app.ui().按钮_关闭说明->click();
    EXPECT_TRUE(app.ui().外形框_说明->isHidden());
    for (const char* name : kNavigationControls) EXPECT_TRUE(app.Find<QWidget>(name)->isEnabled()) << name;
    // Something the user did since (a cooldown, say) is not undone when the countdown ends.
    app.ui().组合框_分类->setEnabled(false);
    // Reaching 0 shows that the countdown went on after the panel was closed by hand.
    ASSERT_TRUE(WaitUntil([&] { return app.ui().按钮_关闭说明->text() == QStringLiteral("关闭(0)"); }));
    // Gives whatever follows the last caption time to run; without it the check below could pass
    // too early.
    Pump(100ms);
    EXPECT_FALSE(app.ui().组合框_分类->isEnabled());
}

TEST(StartupTest, ClosingThePanelByHandOnAFirstRunOpensTheSettings) {
    ProgramHarness::Options options;
    // With steps of an hour the countdown cannot end during the test, so the state below comes
    // from the click alone.
    options.step = std::chrono::hours(1);
    ProgramHarness app(options);
    app.ui().按钮_关闭说明->click();
    EXPECT_TRUE(app.ui().外形框_说明->isHidden());
    EXPECT_FALSE(app.ui().选择夹->isHidden());
    EXPECT_FALSE(app.ui().超级按钮_设置->isEnabled());
    EXPECT_FALSE(app.ui().组合框_分类->isEnabled());
}

TEST(StartupTest, StoredSettingsReachTheControlsAndOddValuesChangeNothing) {
    struct Case {
        const char* name;
        const char* config;
        bool normalShown;
        bool translateTicked;
        bool previewTicked;
    };
    // The odd values are expected to leave the starting state: the default list shown, translation
    // ticked, preview not ticked.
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
        ProgramHarness app(options, [&](const auto& dir) { WriteConfig(dir, c.config); });
        // The state keeps the stored text even when it is odd, so "yes" turning up there proves
        // that the config was read. Without this wait the second case would pass before anything
        // was loaded, since it expects no change.
        const std::string displayMode = c.normalShown ? "2" : "yes";
        ASSERT_TRUE(WaitUntil([&] { return app.state().DisplayMode == displayMode; }));
        // The controls may be updated after the state, so the event loop gets a little longer.
        Pump(50ms);
        // The two lists exclude each other: normalShown requires this one visible and the default
        // one hidden.
        EXPECT_EQ(!app.ui().超级列表框_普通->isHidden(), c.normalShown);
        EXPECT_EQ(app.ui().超级列表框_默认->isHidden(), c.normalShown);
        EXPECT_EQ(app.ui().选择框_翻译->isChecked(), c.translateTicked);
        EXPECT_EQ(app.ui().选择框_预览->isChecked(), c.previewTicked);
    }
}

TEST(StartupTest, ExitStopsWorkersThatAreWaiting) {
    ProgramHarness::Options options;
    options.step = std::chrono::hours(1); // the countdown would wait an hour for its first step
    ProgramHarness app(options);
    // Makes sure that there is a waiting worker to stop; without one the exit would prove nothing.
    ASSERT_GT(app.program().Workers().WorkerThreadCount(), 0);
    app.program().ExitProgram(); // joins every worker: a worker that ignored its stop would hang here
    EXPECT_TRUE(app.program().Exited());
    EXPECT_TRUE(app.program().Window().isHidden());
}

TEST(WorkerPoolTest, TheTableGrowsAndEveryWorkerStops) {
    WorkerPool pool;
    std::atomic<int> stopped = 0;
    for (int i = 0; i < 150; ++i)
        pool.StartWorker([&stopped](std::stop_token stop) {
            // Counts a worker only when the stop cut its wait short; one that slept the full hour
            // would not add to the total.
            if (!WaitFor(stop, std::chrono::hours(1))) ++stopped;
        });
    EXPECT_EQ(pool.WorkerThreadCount(), 150);
    pool.StopAll();
    // Compared at once, so StopAll() must not return before all the workers have finished.
    EXPECT_EQ(stopped, 150);
    pool.StartWorker([&stopped](std::stop_token) { ++stopped; }); // after exit nothing new starts
    // Stopped workers still count, so a late start that was accepted would make this 151.
    EXPECT_EQ(pool.WorkerThreadCount(), 150);
}

} // namespace
} // namespace pianta::test
