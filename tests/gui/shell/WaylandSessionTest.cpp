// A native Wayland session, where the compositor places every window and tells no program where a
// window or the pointer is: edge auto-hide and transparency are off and say why, the poster shows inside
// the main window beside the lists, and a second copy brings the first forward by the compositor's
// activation or by mapping its window anew. Headless, the tests give the program a Wayland window system;
// under a Wayland compositor (scripts/desktop-check.sh runs them in weston) it finds its own.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "core/system/InstanceMarker.h"
#include "gui/ControlNames.h"
#include "gui/desktop/WindowSystem.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/InstanceChannel.h"
#include "gui/shell/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace pianta::test {
namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The session's own window system under a Wayland compositor, a Wayland one given headless.
std::optional<WindowSystem> waylandSession() {
    if (onWayland()) return std::nullopt;
    return WindowSystem::wayland();
}

BrowsingOptions inAWaylandSession(const std::string& extraConfig = {}) {
    BrowsingOptions options;
    options.config = savedConfigLines() + extraConfig;
    options.windowSystem = waylandSession();
    return options;
}

TEST(WaylandSessionTest, ThePlatformsWindowSystemIsKnownByItsName) {
    for (const char* name : {"wayland", "wayland-egl", "wayland-generic"}) {
        EXPECT_FALSE(WindowSystem::ofPlatform(QString::fromLatin1(name)).placesWindows) << name;
        EXPECT_FALSE(WindowSystem::ofPlatform(QString::fromLatin1(name)).translucentWindows) << name;
    }
    for (const char* name : {"xcb", "windows", "offscreen"}) {
        EXPECT_TRUE(WindowSystem::ofPlatform(QString::fromLatin1(name)).placesWindows) << name;
        EXPECT_TRUE(WindowSystem::ofPlatform(QString::fromLatin1(name)).translucentWindows) << name;
    }
}

// Stored on, both stay as stored (an X11 session uses them again) but do nothing, their boxes are off,
// and the settings page says why beside each.
TEST(WaylandSessionTest, EdgeHideAndTransparencyAreOffAndSayWhy) {
    Browsing browsing(inAWaylandSession("[透明模式(1,选中;2,未选中)]\r\n透明模式=1\r\n"));
    ASSERT_TRUE(browsing.ready());
    ProgramHarness& app = browsing.app();
    MainWindow& window = app.window();
    const QString noEdgeHide = QString::fromUtf8(kNoEdgeHideHere);
    const QString noTransparency = QString::fromUtf8(kNoTransparencyHere);

    EXPECT_NEAR(window.windowOpacity(), 1.0, 0.01);
    auto* transparency = app.find<QCheckBox>(names::kTransparencyCheck);
    EXPECT_FALSE(transparency->isEnabled());
    EXPECT_FALSE(transparency->isChecked()) << "the window is not translucent";
    EXPECT_EQ(transparency->toolTip(), noTransparency);

    EdgeDocking& docking = app.program().edgeDocking();
    EXPECT_FALSE(docking.enabled());
    EXPECT_EQ(app.settings().text(SettingId::EdgeHide), "1");

    app.click(names::kSettingsButton);
    auto* edgeHide = app.find<QCheckBox>(names::kEdgeHideCheck);
    EXPECT_FALSE(edgeHide->isEnabled());
    EXPECT_FALSE(edgeHide->isChecked());
    EXPECT_EQ(edgeHide->toolTip(), noEdgeHide);
    EXPECT_TRUE(app.find<QToolButton>(names::kEdgeHideHelp)->toolTip().endsWith(noEdgeHide));
    EXPECT_TRUE(app.find<QLabel>(names::kOpacityHint)->text().contains(noTransparency));
    // A save keeps both as stored.
    app.click(names::kSaveButton);
    EXPECT_EQ(app.settings().text(SettingId::EdgeHide), "1");
    EXPECT_EQ(app.settings().text(SettingId::TransparencyMode), "1");
    EXPECT_NEAR(window.windowOpacity(), 1.0, 0.01);
}

// The poster is a panel of the main window between the lists and the navigation panel, with the
// release's name above it: it covers neither.
TEST(WaylandSessionTest, ThePosterShowsInsideTheWindowBesideTheLists) {
    Browsing browsing(inAWaylandSession());
    ASSERT_TRUE(browsing.ready());
    // From the keyboard: a compositor without a seat (weston's headless one) has no pointer to open the
    // box's list with.
    auto* categories = browsing.app().find<QComboBox>(names::kCategoryBox);
    QTest::keyClick(categories, Qt::Key_Down);
    QTest::keyClick(categories, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    QTreeView* list = browsing.defaultList();
    ASSERT_GT(list->model()->rowCount(), 1);
    MainWindow& window = browsing.app().window();
    const int windowWidth = window.width();
    const int listWidth = list->width();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Space);
    PreviewWindow& preview = browsing.app().preview();
    ASSERT_EVENTUALLY(preview.isOpen() && preview.isVisible());
    ASSERT_TRUE(browsing.waitForLoad());

    EXPECT_FALSE(preview.isWindow());
    EXPECT_EQ(preview.window(), &window);
    const auto inWindow = [&window](QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    };
    const QRect poster = inWindow(&preview);
    EXPECT_TRUE(window.rect().contains(poster));
    EXPECT_FALSE(poster.intersects(inWindow(list)));
    EXPECT_FALSE(poster.intersects(inWindow(browsing.app().find<QWidget>(names::kNavigationPanel))));
    auto* caption = browsing.app().find<QLabel>(names::kPreviewCaption);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_FALSE(caption->text().isEmpty());
    EXPECT_EQ(caption->text(), preview.windowTitle());

    // The window widened by the poster: the lists kept their room.
    EXPECT_GT(window.width(), windowWidth);
    EXPECT_EVENTUALLY(list->width() == listWidth);

    // A second Space hides it, and the window is as wide as it was.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(preview.isOpen());
    EXPECT_FALSE(preview.isVisible());
    EXPECT_EVENTUALLY(window.width() == windowWidth);
    EXPECT_EVENTUALLY(list->width() == listWidth);
}

// Counts the times a window is shown (mapped) by the window system.
class ShowCounter : public QObject {
  public:
    explicit ShowCounter(QWidget& window) { window.installEventFilter(this); }
    int shown = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shown;
        return QObject::eventFilter(watched, event);
    }
};

// The request from a second copy, made from a thread of its own while this one answers it.
bool askFromAnotherCopy(const std::string& channel, const QString& token) {
    std::atomic<bool> done = false;
    bool answered = false;
    std::thread second([&] {
        answered = InstanceChannel::askToShow(channel, token);
        done = true;
    });
    const bool ended = QTest::qWaitFor([&] { return done.load(); }, 10000);
    second.join();
    return ended && answered;
}

// Wayland tells no program that its window was minimised: without a token the window is mapped anew,
// which every compositor shows in front; with one, Qt's Wayland platform is handed the token to activate
// the window with.
TEST(WaylandSessionTest, ASecondCopyBringsTheWindowForwardByActivationOrAFreshMap) {
    ProgramHarness::Options options;
    options.windowSystem = waylandSession();
    ProgramHarness app(options);
    QWidget& window = app.window();
    ASSERT_TRUE(window.isVisible());
    const std::string channel = instanceChannelName(app.instanceName());
    const QByteArray launcherToken = qgetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    ShowCounter counter(window);

    ASSERT_TRUE(askFromAnotherCopy(channel, {}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(counter.shown, 1) << "mapped anew";

    ASSERT_TRUE(askFromAnotherCopy(channel, QStringLiteral("token-of-the-second-copy")));
    EXPECT_TRUE(window.isVisible());
    if (!onWayland()) { // Qt's Wayland platform takes the token when it activates the window
        EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), "token-of-the-second-copy");
    }
    if (!launcherToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", launcherToken);
}

TEST(InstanceChannelTest, OnlyAShortPrintableWordIsPassedOnAsAnActivationToken) {
    const struct {
        QString text;
        bool token;
    } cases[] = {
        {QStringLiteral("kwin-1234_abc:DEF.5"), true},
        {QString(256, QLatin1Char('a')), true},
        {QString(257, QLatin1Char('a')), false},
        {QString(), false},
        {QStringLiteral("two words"), false},
        {QStringLiteral("line\nbreak"), false},
        {QStringLiteral("控制"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstanceChannel::isActivationToken(c.text), c.token) << c.text.toStdString();
}

} // namespace
} // namespace pianta::test
