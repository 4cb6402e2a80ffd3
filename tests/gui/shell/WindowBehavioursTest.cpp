// Transparency, screen-edge auto-hide and the list text colour in the running program: the stored
// settings at start, the option checkboxes and the edge timer's poll.

#include "gui/ControlNames.h"
#include "support/Browsing.h"
#include "support/ProgramHarness.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace pianta::test {
namespace {

// One config.ini section with its key and value.
std::string line(SettingId id, const std::string& value) {
    const SettingKey& key = settingKeyOf(id);
    return "[" + std::string(key.section) + "]\r\n" + std::string(key.key) + "=" + value + "\r\n";
}

auto withConfig(std::string lines) {
    return [lines = std::move(lines)](const std::filesystem::path& dir) { writeConfig(dir, lines); };
}

bool ticked(ProgramHarness& app, const char* name) {
    return app.find<QCheckBox>(name)->isChecked();
}

TEST(TransparencyTest, TheStoredModeAndOpacityApplyAtStart) {
    struct Case {
        const char* mode;
        const char* opacity;
        bool ticked;
        double level; // the main window's opacity afterwards
    };
    const Case cases[] = {
        {"1", "180", true, 180.0 / 255},
        {"2", "180", false, 1.0},
        {"1", "", true, 1.0},    // no opacity stored yet: opaque, not invisible
        {"1", "300", true, 1.0}, // out of range: opaque
        {"1", "99", true, 1.0},
        {"01", "180", false, 1.0}, // neither on nor off: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "' opacity '" + c.opacity + "'");
        ProgramHarness app(
            {}, withConfig(line(SettingId::TransparencyMode, c.mode) + line(SettingId::Opacity, c.opacity)));
        EXPECT_EQ(ticked(app, names::kTransparencyCheck), c.ticked);
        EXPECT_EQ(app.find<QLineEdit>(names::kOpacityEdit)->text(), QString::fromUtf8(c.opacity));
        EXPECT_NEAR(app.window().windowOpacity(), c.level, 0.01);
    }
}

TEST(TransparencyTest, AnOpenPreviewWindowGetsTheSameOpacity) {
    ProgramHarness app({},
                       withConfig(line(SettingId::TransparencyMode, "1") + line(SettingId::Opacity, "180")));
    PreviewWindow& preview = app.preview();
    preview.open(QStringLiteral("x"));
    ASSERT_TRUE(app.settings().write(SettingId::Opacity, "150"));
    EXPECT_NEAR(preview.windowOpacity(), 150.0 / 255, 0.01);
    ASSERT_TRUE(app.settings().write(SettingId::TransparencyMode, "2"));
    EXPECT_NEAR(preview.windowOpacity(), 1.0, 0.01);
    EXPECT_NEAR(app.window().windowOpacity(), 1.0, 0.01);
}

TEST(TransparencyTest, TickingTheCheckboxStoresTheModeAndAppliesTheStoredOpacity) {
    ProgramHarness app({}, withConfig(savedConfigLines())); // opacity 200
    ASSERT_TRUE(app.waitForStartup());
    app.find<QLineEdit>(names::kOpacityEdit)->setText(QStringLiteral("123")); // typed, not saved

    app.click(names::kTransparencyCheck);
    EXPECT_EQ(app.settings().text(SettingId::TransparencyMode), "1");
    EXPECT_NEAR(app.window().windowOpacity(), 200.0 / 255, 0.01);
    EXPECT_EQ(app.find<QLineEdit>(names::kOpacityEdit)->text(), QStringLiteral("200"));

    app.click(names::kTransparencyCheck);
    EXPECT_EQ(app.settings().text(SettingId::TransparencyMode), "2");
    EXPECT_NEAR(app.window().windowOpacity(), 1.0, 0.01);
}

TEST(EdgeHideTest, TheStoredSettingSwitchesTheCheckboxAndTheHiding) {
    struct Case {
        const char* stored;
        bool ticked;
        bool enabled;
    };
    const Case cases[] = {{"1", true, true}, {"2", false, false}, {"yes", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProgramHarness app({}, withConfig(line(SettingId::EdgeHide, c.stored)));
        EXPECT_EQ(ticked(app, names::kEdgeHideCheck), c.ticked);
        EXPECT_EQ(app.program().edgeDocking().enabled(), c.enabled);
    }
}

void sendPointer(QWidget& window, QEvent::Type type) {
    if (type == QEvent::Enter) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), window.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&window, &enter);
        return;
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);
}

// Docked at the top, the window hides each time the pointer leaves it and comes back each time the
// pointer touches the strip, without being moved in between; the window system's enter and leave events
// do it, not a poll.
TEST(EdgeHideTest, TheWindowHidesAgainEachTimeThePointerLeaves) {
    ProgramHarness app;
    EdgeDocking& docking = app.program().edgeDocking();
    QWidget& window = app.window();
    const QPoint away = window.screen()->geometry().bottomRight();
    window.move(100, 0);
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        sendPointer(window, QEvent::Enter);
        QCursor::setPos(away);
        sendPointer(window, QEvent::Leave);
        ASSERT_FALSE(window.isVisible());
        ASSERT_EQ(docking.dockedEdge(), DockEdge::Top);

        QCursor::setPos(docking.strip().geometry().center());
        QEnterEvent onStrip(QPointF(1, 1), QPointF(1, 1), QCursor::pos());
        QApplication::sendEvent(const_cast<QWidget*>(&docking.strip()), &onStrip);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.pos(), QPoint(100, 0));
    }
}

// The pointer is polled only while there is something to watch: it is over the window's frame or away
// from a window at an edge. Inside the window, or with the window away from every edge, nothing runs.
TEST(EdgeHideTest, ThePointerIsPolledOnlyOutsideAWindowAtAnEdge) {
    ProgramHarness app;
    EdgeDocking& docking = app.program().edgeDocking();
    QWidget& window = app.window();
    window.move(200, 150);
    QCursor::setPos(window.frameGeometry().center());
    sendPointer(window, QEvent::Enter);
    EXPECT_FALSE(docking.timer().isActive());
    QCursor::setPos(window.screen()->geometry().bottomRight());
    sendPointer(window, QEvent::Leave);
    EXPECT_FALSE(docking.timer().isActive()) << "away from the edges";

    // Dragged by its title bar to the top: the pointer is over the frame, so the window stays, watched.
    QCursor::setPos(window.frameGeometry().topLeft() + QPoint(60, 1));
    window.move(200, 0);
    QCursor::setPos(QPoint(260, 1));
    sendPointer(window, QEvent::Leave);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(docking.timer().isActive());
    EXPECT_EQ(docking.timer().interval(), kEdgeHidePollMs);
    sendPointer(window, QEvent::Enter);
    EXPECT_FALSE(docking.timer().isActive());
}

// The window at each edge: pointer away, it hides and a strip of its own stays on that edge, exactly
// kDockedStrip thick and as long as the window's side; pointer away again, nothing changes; pointer on
// the strip, the window is back against the edge and the strip gone.
TEST(EdgeHideTest, APollHidesTheWindowBehindAStripAtEachEdgeAndTheStripBringsItBack) {
    ProgramHarness app;
    EdgeDocking& docking = app.program().edgeDocking();
    docking.timer().stop(); // the polls are run by hand here
    QWidget& window = app.window();
    const QRect screen = window.screen()->geometry();
    const QPoint away = screen.bottomRight();
    const QSize size = window.frameGeometry().size();
    struct Case {
        const char* edge;
        QPoint at;       // where the window is put
        DockEdge docked; // the edge it hides at
        QRect strip;     // the strip then
        QPoint back;     // where the window comes back
    };
    const int right = screen.width();
    const Case cases[] = {
        {"top", {100, 0}, DockEdge::Top, {100, 0, size.width(), kDockedStrip}, {100, 0}},
        {"left, partly past the edge",
         {-10, 60},
         DockEdge::Left,
         {0, 60, kDockedStrip, size.height()},
         {0, 60}},
        {"right",
         {right - size.width(), 60},
         DockEdge::Right,
         {right - kDockedStrip, 60, kDockedStrip, size.height()},
         {right - size.width(), 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        window.move(c.at);
        QCursor::setPos(away);
        ASSERT_EQ(QCursor::pos(), away);
        docking.poll();
        EXPECT_EQ(docking.dockedEdge(), c.docked);
        EXPECT_FALSE(window.isVisible());
        ASSERT_TRUE(docking.strip().isVisible());
        EXPECT_EQ(docking.strip().geometry(), c.strip);
        // At most 6 device pixels show, whatever the screen's scale.
        const QRect strip = docking.strip().geometry();
        EXPECT_LE(std::min(strip.width(), strip.height()) * docking.strip().devicePixelRatio(), 6.0);
        EXPECT_TRUE(docking.strip().windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        docking.poll(); // still away: it stays
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(docking.strip().isVisible());

        QCursor::setPos(c.strip.center());
        docking.poll();
        EXPECT_EQ(docking.dockedEdge(), DockEdge::None);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.pos(), c.back);
        EXPECT_FALSE(docking.strip().isVisible());
    }
}

TEST(EdgeHideTest, NothingHidesWhileThePreviewIsOpenOrTheWindowIsInTheTray) {
    ProgramHarness app;
    EdgeDocking& docking = app.program().edgeDocking();
    docking.timer().stop();
    QWidget& window = app.window();
    QCursor::setPos(window.screen()->geometry().bottomRight());

    PreviewWindow& preview = app.preview();
    preview.open(QStringLiteral("x"));
    window.move(100, 0);
    docking.poll();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(100, 0));
    preview.closePreview();

    window.hide(); // as when hidden to the tray
    docking.poll();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(docking.strip().isVisible());
    EXPECT_EQ(docking.dockedEdge(), DockEdge::None);
}

TEST(EdgeHideTest, AHiddenWindowComesBackWhenShownFromTheTrayOrWhenTheOptionGoesOff) {
    ProgramHarness app;
    ASSERT_TRUE(app.waitForStartup());
    EdgeDocking& docking = app.program().edgeDocking();
    QWidget& window = app.window();
    const auto hideAtTop = [&] {
        docking.timer().stop();
        window.move(100, 0);
        QCursor::setPos(window.screen()->geometry().bottomRight());
        docking.poll();
        ASSERT_EQ(docking.dockedEdge(), DockEdge::Top);
        ASSERT_FALSE(window.isVisible());
    };

    hideAtTop();
    window.findChild<QAction*>(QString::fromUtf8(names::kShowWindowEntry))->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(docking.strip().isVisible());
    EXPECT_EQ(docking.dockedEdge(), DockEdge::None);

    hideAtTop();
    ASSERT_TRUE(app.settings().write(SettingId::EdgeHide, "2")); // as the option box writes it
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(100, 0));
    EXPECT_FALSE(docking.strip().isVisible());
}

QColor textColourOf(ProgramHarness& app, const char* list) {
    return app.find<QTreeView>(list)->palette().color(QPalette::Text);
}

TEST(ListTextColourTest, TheStoredModeColoursBothListsAtStart) {
    struct Case {
        const char* mode;
        const char* colour;
        bool ticked;
        QColor text;
    };
    const Case cases[] = {
        {"1", "255", true, QColor(255, 96, 96)},        // red's readable shade
        {"1", "16711680", true, QColor(128, 128, 255)}, // not one of the offered six: blue, lightened to read
        {"1", "", true, QColor(150, 150, 150)},         // black's readable shade
        {"2", "255", false, QColor(255, 255, 255)},
        {"yes", "255", false, QColor(255, 255, 255)}, // neither: the lists keep their white
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "' colour '" + c.colour + "'");
        ProgramHarness app({}, withConfig(line(SettingId::ColourChangeMode, c.mode) +
                                          line(SettingId::TextColour, c.colour)));
        EXPECT_EQ(ticked(app, names::kColourChangeCheck), c.ticked);
        EXPECT_EQ(textColourOf(app, names::kSplitList), c.text);
        EXPECT_EQ(textColourOf(app, names::kWholeNameList), c.text);
    }
}

TEST(ListTextColourTest, TickingTheCheckboxUsesTheStoredColourNotAnUnsavedChoice) {
    ProgramHarness app({}, withConfig(savedConfigLines())); // green stored
    ASSERT_TRUE(app.waitForStartup());
    app.click(names::kSettingsButton);
    app.choose(names::kColourBox, 2); // red chosen on the page, not saved
    app.click(names::kCloseSettingsButton);

    app.click(names::kColourChangeCheck);
    EXPECT_EQ(app.settings().text(SettingId::ColourChangeMode), "1");
    EXPECT_EQ(textColourOf(app, names::kSplitList), QColor(0, 255, 0));
    EXPECT_EQ(textColourOf(app, names::kWholeNameList), QColor(0, 255, 0));

    app.click(names::kColourChangeCheck);
    EXPECT_EQ(app.settings().text(SettingId::ColourChangeMode), "2");
    EXPECT_EQ(textColourOf(app, names::kSplitList), QColor(255, 255, 255));
}

// The colour the screen shows for the text of row 0's title: what the window last drew, not a fresh
// painting. The text's colour is the one farthest from the cell's background (its most common colour).
QRgb shownTitleTextColour(Browsing& browsing) {
    QTreeView* list = browsing.defaultList();
    const QRect cell = list->visualRect(list->model()->index(0, static_cast<int>(SplitColumn::Title)));
    const QPoint origin = list->viewport()->mapTo(list->window(), cell.topLeft());
    const QImage shot =
        list->screen()
            ->grabWindow(list->window()->winId(), origin.x(), origin.y(), cell.width(), cell.height())
            .toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    const auto distance = [background](QRgb c) {
        return std::abs(qRed(c) - qRed(background)) + std::abs(qGreen(c) - qGreen(background)) +
               std::abs(qBlue(c) - qBlue(background));
    };
    QRgb text = background;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        if (distance(*it) > distance(text)) text = *it;
    return text;
}

TEST(ListTextColourTest, TheRowsOnShowTakeTheNewColourAtOnce) {
    BrowsingOptions options;
    options.config = savedConfigLines() + line(SettingId::ColourChangeMode, "2"); // white, green stored
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ASSERT_GT(browsing.model().rowCount(), 0);
    ASSERT_EVENTUALLY(shownTitleTextColour(browsing) == qRgb(255, 255, 255));

    browsing.click(names::kColourChangeCheck);
    EXPECT_EVENTUALLY(shownTitleTextColour(browsing) == qRgb(0, 255, 0));
    browsing.click(names::kColourChangeCheck);
    EXPECT_EVENTUALLY(shownTitleTextColour(browsing) == qRgb(255, 255, 255));
}

} // namespace
} // namespace pianta::test
