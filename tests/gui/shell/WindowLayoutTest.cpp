// The main window laid out for its screen: it resizes and maximises with the lists taking the room, it
// never opens larger than the screen nor with its title bar off it, every control of the lists, the
// navigation panel and the settings page lies on the screen without overlapping another, and the
// lists' text follows the program's font.

#include "support/ProgramHarness.h"

#include "gui/ControlNames.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/MainWindow.h"
#include "gui/widgets/Look.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <span>

namespace pianta::test {
namespace {

// The controls a person acts on or reads, found by name: none of them may lie off the screen.
const char* const kNavigationControls[] = {
    names::kCategoryBox,    names::kSearchEdit,        names::kSearchButton,       names::kPreviewCheck,
    names::kTranslateCheck, names::kTransparencyCheck, names::kColourChangeCheck,  names::kPlayHistoryButton,
    names::kSettingsButton, names::kFirstPageButton,   names::kPreviousPageButton, names::kCurrentPageLabel,
    names::kLastPageButton, names::kNextPageButton,    names::kStatusBar,
};
const char* const kSettingsControls[] = {
    names::kOpacityLabel,   names::kOpacityEdit,         names::kOpacityHint,        names::kColourLabel,
    names::kColourBox,      names::kDisplayModeLabel,    names::kDisplayModeBox,     names::kDisplayModeHelp,
    names::kEndpointLabel,  names::kEndpointBox,         names::kEndpointHelp,       names::kEdgeHideCheck,
    names::kEdgeHideHelp,   names::kEndpointEdit,        names::kCustomEndpointHelp, names::kOpenModeLabel,
    names::kBrowserRadio,   names::kClipboardRadio,      names::kOpenModeHelp,       names::kSaveButton,
    names::kShortcutButton, names::kCloseSettingsButton, names::kSettingsLogo,
};

QRect onScreen(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

ProgramHarness::Options ready() {
    return {};
}

// A program in the ready state, with its settings.
std::unique_ptr<ProgramHarness> startReady() {
    auto app = std::make_unique<ProgramHarness>(
        ready(), [](const std::filesystem::path& dir) { writeConfig(dir, savedConfigLines()); });
    app->click(names::kExplanationCloseButton);
    return app;
}

// Every named control whole on the screen's available area.
void expectReachable(ProgramHarness& app, std::span<const char* const> controls) {
    const QRect available = app.window().screen()->availableGeometry();
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        QWidget* control = app.find<QWidget>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(available.contains(onScreen(*control)))
            << "at " << onScreen(*control).x() << "," << onScreen(*control).y() << " " << control->width()
            << "x" << control->height();
    }
}

// Runs on the screen the test program was given (PIANTA_TEST_SCREEN, QT_SCALE_FACTOR): at the start,
// after the tray's 显示窗口, and with the settings page open.
TEST(WindowOnScreenTest, EveryControlIsOnTheScreen) {
    auto app = startReady();
    QWidget& window = app->window();
    const QRect available = window.screen()->availableGeometry();
    ASSERT_EVENTUALLY(window.isVisible());
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    EXPECT_TRUE(available.contains(window.frameGeometry().topLeft()));
    expectReachable(*app, kNavigationControls);
    expectReachable(*app, std::initializer_list<const char*>{names::kSplitList});

    window.move(available.right() - 100, available.bottom() - 50); // mostly off the screen
    window.findChild<QAction*>(QString::fromUtf8(names::kShowWindowEntry))->trigger();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    expectReachable(*app, kNavigationControls);

    app->click(names::kSettingsButton);
    expectReachable(*app, kSettingsControls);
}

TEST(WindowOnScreenTest, NoSettingsControlOverlapsAnother) {
    auto app = startReady();
    app->click(names::kSettingsButton);
    for (std::size_t i = 0; i < std::size(kSettingsControls); ++i)
        for (std::size_t j = i + 1; j < std::size(kSettingsControls); ++j) {
            const QRect a = onScreen(*app->find<QWidget>(kSettingsControls[i]));
            const QRect b = onScreen(*app->find<QWidget>(kSettingsControls[j]));
            EXPECT_FALSE(a.intersects(b)) << kSettingsControls[i] << " and " << kSettingsControls[j];
        }
}

TEST(WindowLayoutTest, TheListsTakeTheRoomOfALargerWindow) {
    auto app = startReady();
    MainWindow& window = app->window();
    ASSERT_EQ(window.size(), MainWindow::kClientSize);
    EXPECT_LT(window.minimumSizeHint().width(), window.width());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QTreeView* list = app->find<QTreeView>(names::kSplitList);
    QWidget* panel = app->find<QWidget>(names::kNavigationPanel);
    const QSize listBefore = list->size();
    const int panelWidth = panel->width();
    const int titleBefore = list->columnWidth(3);

    window.resize(window.size() + QSize(300, 200));
    ASSERT_EVENTUALLY(list->size() == listBefore + QSize(300, 200));
    EXPECT_EQ(panel->width(), panelWidth);
    EXPECT_EQ(list->header()->length(), list->viewport()->width()) << "the columns fill the list";
    EXPECT_GE(list->columnWidth(3), titleBefore + 300 - list->verticalScrollBar()->width());

    window.showMaximized();
    const QRect available = window.screen()->availableGeometry();
    ASSERT_EVENTUALLY(window.frameGeometry().width() == available.width());
    EXPECT_GT(list->width(), listBefore.width() + 300);
}

TEST(WindowLayoutTest, TheListsTextFollowsTheProgramsFont) {
    const QFont program = QApplication::font();
    QFont larger = program;
    larger.setPointSizeF(program.pointSizeF() * 1.5); // a font resolution half as high again
    QApplication::setFont(larger);
    {
        auto app = startReady();
        const QFont list = app->find<QTreeView>(names::kSplitList)->font();
        EXPECT_DOUBLE_EQ(list.pointSizeF(), listFont(larger).pointSizeF());
        EXPECT_GT(list.pointSizeF(), listFont(program).pointSizeF());
    }
    QApplication::setFont(program);
}

} // namespace
} // namespace pianta::test
