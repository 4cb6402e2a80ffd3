// Transparency, screen-edge auto-hide and the list text colour in the running program: the stored
// settings at start, the option checkboxes and the edge timer's poll.

#include "gui/ControlNames.h"
#include "support/Browsing.h"
#include "support/ProgramHarness.h"

#include "core/config/Settings.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/results/ReleaseColumns.h"
#include "gui/results/ReleaseModel.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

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

TEST(EdgeHideTest, TheStoredSettingSwitchesTheCheckboxAndTheTimer) {
    struct Case {
        const char* stored;
        bool ticked;
        bool running;
    };
    const Case cases[] = {{"1", true, true}, {"2", false, false}, {"yes", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProgramHarness app({}, withConfig(line(SettingId::EdgeHide, c.stored)));
        EXPECT_EQ(ticked(app, names::kEdgeHideCheck), c.ticked);
        EXPECT_EQ(app.program().edgeDocking().timer().isActive(), c.running);
        EXPECT_EQ(app.program().edgeDocking().timer().interval(), kEdgeHidePollMs);
    }
}

// Counts how often a window is hidden: a change of its window flags hides it.
class HideCounter : public QObject {
  public:
    int hides = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide) ++hides;
        return QObject::eventFilter(watched, event);
    }
};

TEST(EdgeHideTest, APollHidesAndShowsTheWindowAtTheTopEdge) {
    ProgramHarness app;
    EdgeDocking& docking = app.program().edgeDocking();
    docking.timer().stop(); // the polls are run by hand here
    QWidget& window = app.window();
    const QPoint away = window.screen()->geometry().bottomRight();
    window.move(100, 0);
    const int height = window.frameGeometry().height();

    PreviewWindow& preview = app.preview();
    preview.open(QStringLiteral("x"));
    QCursor::setPos(away);
    ASSERT_EQ(QCursor::pos(), away);
    docking.poll();
    EXPECT_EQ(window.pos(), QPoint(100, 0)) << "nothing moves while the preview window is open";
    preview.closePreview();

    window.hide(); // as when hidden to the tray
    docking.poll();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(100, 0));
    window.show();

    // Docking and coming back keep the same native window: it is never destroyed and made anew.
    const WId native = window.winId();
    HideCounter counter;
    window.installEventFilter(&counter);
    docking.poll();
    EXPECT_EQ(window.pos(), QPoint(100, kDockedStrip - height));
    EXPECT_EQ(docking.dockedEdge(), DockEdge::Top);
    EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

    docking.poll(); // still away: it stays
    EXPECT_EQ(window.pos(), QPoint(100, kDockedStrip - height));

    QCursor::setPos(QPoint(300, 2)); // into the strip
    docking.poll();
    EXPECT_EQ(window.pos(), QPoint(100, 0));
    EXPECT_EQ(docking.dockedEdge(), DockEdge::None);
    EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.winId(), native);
    EXPECT_EQ(counter.hides, 0);
    window.removeEventFilter(&counter);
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
        {"1", "255", true, QColor(255, 96, 96)}, // red's readable shade
        {"1", "16711680", true, QColor(128, 128, 255)}, // not one of the offered six: blue, lightened to read
        {"1", "", true, QColor(150, 150, 150)},          // black's readable shade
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
    const QRect cell = list->visualRect(browsing.model().index(0, static_cast<int>(SplitColumn::Title)));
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
