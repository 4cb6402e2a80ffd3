// Transparency, screen-edge auto-hide and the list text colour in the running program: the start-up
// loaders with config.ini contents, the option checkboxes and the edge timer's poll.

#include "core/config/ConfigStore.h"
#include "support/ProgramHarness.h"
#include "core/rules/DockRule.h"
#include "window/EdgeHide.h"

#include <QCursor>
#include <QScreen>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

// One config.ini section with its key and value.
std::string Line(SettingId id, const std::string& value) {
    const SettingKey& key = settingKeyOf(id);
    return "[" + std::string(key.section) + "]\r\n" + std::string(key.key) + "=" + value + "\r\n";
}

ProgramHarness::Options Defaults() {
    return {};
}

// Returns a callback that owns the text. The harness runs it before it builds the program, so the
// start-up loaders find config.ini in place.
auto WithConfig(std::string lines) {
    return [lines = std::move(lines)](const std::filesystem::path& dir) { WriteConfig(dir, lines); };
}

struct TransparencyCase {
    const char* mode;
    const char* opacity;
    bool ticked;
    double level; // the main window's opacity afterwards
};

TEST(TransparencyTest, StartupLoaderAppliesTheStoredModeAndOpacity) {
    const TransparencyCase cases[] = {
        {"1", "180", true, 180.0 / 255},
        {"2", "180", false, 1.0},
        {"1", "", true, 1.0},    // no opacity stored yet: opaque, not invisible
        {"1", "300", true, 1.0}, // out of range: opaque
        {"1", "99", true, 1.0},
        {"01", "180", false, 1.0}, // neither on nor off: nothing changes
    };
    for (const TransparencyCase& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "' opacity '" + c.opacity + "'");
        ProgramHarness app(Defaults(), WithConfig(Line(SettingId::TransparencyMode, c.mode) +
                                                  Line(SettingId::Opacity, c.opacity)));
        // The state takes the mode text as it stands, "01" included, so this wait works for every
        // case. Waiting for an unticked checkbox could not tell a finished load from one that has
        // not begun.
        ASSERT_TRUE(WaitUntil([&] { return app.state().TransparencyMode == c.mode; }));
        EXPECT_EQ(app.ui().选择框_透明->isChecked(), c.ticked);
        // The box shows the stored text itself, even "300" or "99", although the window is then
        // opaque.
        EXPECT_EQ(app.ui().编辑框_透明度->text(), QString::fromUtf8(c.opacity));
        // 180 of 255 is about 0.706. The tolerance of 0.01 leaves room for rounding to a step of
        // 1/255, about 0.004.
        EXPECT_NEAR(app.program().Window().windowOpacity(), c.level, 0.01);
    }
}

TEST(TransparencyTest, AnOpenPreviewWindowGetsTheSameOpacity) {
    ProgramHarness app(Defaults(),
                       WithConfig(Line(SettingId::TransparencyMode, "1") + Line(SettingId::Opacity, "180")));
    ASSERT_TRUE(WaitUntil([&] { return app.ui().选择框_透明->isChecked(); }));
    PreviewWindow* preview = app.ui().预览窗口;
    preview->Open();
    // The loader already ran at start-up, before the preview was opened, so it is run again to
    // reach that window.
    app.program().LoadTransparency();
    EXPECT_NEAR(preview->windowOpacity(), 180.0 / 255, 0.01);

    // Switching the mode off has to bring both windows back to opaque, although the opacity of 180
    // stays stored.
    app.program().Context().config.writeSetting(SettingId::TransparencyMode, "2");
    app.program().LoadTransparency();
    EXPECT_NEAR(preview->windowOpacity(), 1.0, 0.01);
    EXPECT_NEAR(app.program().Window().windowOpacity(), 1.0, 0.01);
}

TEST(TransparencyTest, TickingTheCheckboxStoresTheModeAndAppliesTheStoredOpacity) {
    ProgramHarness app(Defaults(), WithConfig(SavedConfigLines())); // opacity 200
    ASSERT_TRUE(app.WaitForStartup());
    // click() does nothing on a disabled button, so without this check a locked panel would show
    // up as a confusing failure further down.
    ASSERT_TRUE(app.ui().选择框_透明->isEnabled());
    ConfigStore& config = app.program().Context().config;
    app.ui().编辑框_透明度->setText(QStringLiteral("123")); // typed, not saved

    app.ui().选择框_透明->click();
    EXPECT_EQ(config.readSetting(SettingId::TransparencyMode), "1");
    // Using the typed 123 would give about 0.48; the stored 200 gives about 0.78. The click also
    // puts the stored number back into the box, dropping the unsaved one.
    EXPECT_NEAR(app.program().Window().windowOpacity(), 200.0 / 255, 0.01);
    EXPECT_EQ(app.ui().编辑框_透明度->text(), QStringLiteral("200"));

    app.ui().选择框_透明->click();
    EXPECT_EQ(config.readSetting(SettingId::TransparencyMode), "2");
    EXPECT_EQ(app.state().TransparencyMode, "2");
    EXPECT_NEAR(app.program().Window().windowOpacity(), 1.0, 0.01);
}

struct EdgeHideCase {
    const char* stored;
    bool ticked;
    bool running;
};

TEST(EdgeHideTest, StartupLoaderSwitchesTheCheckboxAndTheTimer) {
    // Unlike the transparency and colour modes, an unknown value such as "yes" leaves this option
    // on, with the box ticked and the timer running.
    const EdgeHideCase cases[] = {{"1", true, true}, {"2", false, false}, {"yes", true, true}};
    for (const EdgeHideCase& c : cases) {
        SCOPED_TRACE(c.stored);
        ProgramHarness app(Defaults(), WithConfig(Line(SettingId::EdgeHide, c.stored)));
        ASSERT_TRUE(WaitUntil([&] { return app.state().EdgeHideMode == c.stored; }));
        EXPECT_EQ(app.ui().选择框_贴边隐藏->isChecked(), c.ticked);
        EXPECT_EQ(app.ui().时钟_贴边隐藏->isActive(), c.running);
        EXPECT_EQ(app.ui().时钟_贴边隐藏->interval(), kEdgeHidePollMs);
    }
}

// Counts how often a window is hidden: a change of its window flags hides it.
class HideCounter : public QObject {
  public:
    int hides = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is counted, not swallowed: the base call returns false, so the window still
        // receives it.
        if (event->type() == QEvent::Hide) ++hides;
        return QObject::eventFilter(watched, event);
    }
};

// Takes one window through the poll's cases in turn: held still by an open preview, left alone
// while hidden, docked, polled again while docked, and brought back by the cursor. Each step
// starts from the position and flags the previous one left, so the order matters.
TEST(EdgeHideTest, APollHidesAndShowsTheWindowAtTheTopEdge) {
    ProgramHarness app;
    app.ui().时钟_贴边隐藏->stop(); // the polls are run by hand here
    QWidget& window = app.program().Window();
    ProgramContext& program = app.program().Context();
    const QPoint away = window.screen()->geometry().bottomRight();
    window.move(100, 0);
    // The frame's height is used because pos() also refers to the corner of the frame, not of the
    // client area.
    const int height = window.frameGeometry().height();

    PreviewWindow* preview = app.ui().预览窗口;
    preview->Open();
    QCursor::setPos(away);
    // Some platforms ignore setPos(). The test stops here then, as every later result depends on
    // where the cursor is.
    ASSERT_EQ(QCursor::pos(), away);
    EdgeHideTick(program);
    EXPECT_EQ(window.pos(), QPoint(100, 0)) << "nothing moves while the preview window is open";
    preview->Close();

    window.hide(); // as when hidden to the tray
    EdgeHideTick(program);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.pos(), QPoint(100, 0));
    window.show();

    EdgeHideTick(program);
    // The window slides up until only its lowest kDockedStrip rows remain on screen. A frame 600
    // high, for example, would have its top at kDockedStrip - 600.
    EXPECT_EQ(window.pos(), QPoint(100, kDockedStrip - height));
    EXPECT_EQ(app.state().DockedEdge, "上");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing the window flags hides a Qt window, so this shows that the poll made it visible
    // again after setting the stay-on-top flag.
    EXPECT_TRUE(window.isVisible());

    HideCounter counter;
    // Installed only after docking, so that the hide caused by setting the flag is not counted. A
    // later count above 0 would mean the poll set the flags again and made the window flicker.
    window.installEventFilter(&counter);
    EdgeHideTick(program); // still away: the same place, and the flag is left alone
    EXPECT_EQ(window.pos(), QPoint(100, kDockedStrip - height));
    EXPECT_EQ(counter.hides, 0);

    QCursor::setPos(QPoint(300, 2)); // into the strip
    EdgeHideTick(program);
    EXPECT_EQ(window.pos(), QPoint(100, 0));
    EXPECT_EQ(app.state().DockedEdge, "");
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    // The counter is destroyed before the harness and its window, so it is detached while both
    // still exist.
    window.removeEventFilter(&counter);
}

struct ColourCase {
    const char* mode;
    const char* colour;
    bool ticked;
    QColor text;
};

// Reads the palette only, which does not prove what is painted; PixelsLike() looks at the drawn
// result.
QColor TextColourOf(QTreeWidget* list) {
    return list->palette().color(QPalette::Text);
}

TEST(ListTextColourTest, StartupLoaderColoursBothLists) {
    // The stored colour is one decimal number with red in the lowest byte, then green, then blue:
    // 255 is red, 65280 (255 * 256) green and 16711680 (255 * 65536) blue. An empty value gives
    // black.
    const ColourCase cases[] = {
        {"1", "255", true, QColor(255, 0, 0)},
        {"1", "16711680", true, QColor(0, 0, 255)}, // not one of the offered six: applied as it reads
        {"1", "", true, QColor(0, 0, 0)},
        {"2", "255", false, QColor(255, 255, 255)},
        {"yes", "255", false, QColor(255, 255, 255)}, // neither: the lists keep their white
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(std::string("mode '") + c.mode + "' colour '" + c.colour + "'");
        ProgramHarness app(Defaults(), WithConfig(Line(SettingId::ColourChangeMode, c.mode) +
                                                  Line(SettingId::TextColour, c.colour)));
        ASSERT_TRUE(WaitUntil([&] { return app.state().ColourChangeMode == c.mode; }));
        EXPECT_EQ(app.ui().选择框_换色->isChecked(), c.ticked);
        EXPECT_EQ(TextColourOf(app.ui().超级列表框_默认), c.text);
        EXPECT_EQ(TextColourOf(app.ui().超级列表框_普通), c.text);
        if (c.ticked) {
            EXPECT_EQ(app.state().TextColour, c.colour);
        }
    }
}

TEST(ListTextColourTest, TickingTheCheckboxUsesTheStoredColourNotAnUnsavedChoice) {
    ProgramHarness app(Defaults(), WithConfig(SavedConfigLines())); // green stored
    ASSERT_TRUE(app.WaitForStartup());
    ConfigStore& config = app.program().Context().config;
    app.state().TextColour = "255"; // red chosen on the panel, not saved

    // Only the state was changed above, not config.ini. A click that trusted the state would paint
    // the lists red; it has to replace "255" with the stored 65280.
    app.ui().选择框_换色->click();
    EXPECT_EQ(config.readSetting(SettingId::ColourChangeMode), "1");
    EXPECT_EQ(app.state().TextColour, "65280");
    EXPECT_EQ(TextColourOf(app.ui().超级列表框_默认), QColor(0, 255, 0));
    EXPECT_EQ(TextColourOf(app.ui().超级列表框_普通), QColor(0, 255, 0));

    app.ui().选择框_换色->click();
    EXPECT_EQ(config.readSetting(SettingId::ColourChangeMode), "2");
    EXPECT_EQ(TextColourOf(app.ui().超级列表框_默认), QColor(255, 255, 255));
    EXPECT_EQ(TextColourOf(app.ui().超级列表框_普通), QColor(255, 255, 255));
}

// Pixels of the drawn list close to colour.
int PixelsLike(QWidget* list, const QColor& colour) {
    // grab() renders the widget with its style sheet and child widgets, so the count covers what
    // would be seen on screen, not just the palette.
    const QImage image = list->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may differ by up to 39, which lets in slightly blended glyph edges. For
            // red, (220, 30, 30) counts but (200, 0, 0) does not.
            if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

TEST(ListTextColourTest, RowsAddedLaterAreDrawnInTheColourUnderTheSkin) {
    ProgramHarness app(
        Defaults(), WithConfig(Line(SettingId::ColourChangeMode, "1") + Line(SettingId::TextColour, "255")));
    ASSERT_TRUE(WaitUntil([&] { return app.state().ColourChangeMode == "1"; }));
    // A style sheet can override the palette, so the test first makes sure one is set and then
    // judges by pixels.
    ASSERT_FALSE(app.program().Window().styleSheet().isEmpty()) << "the skin is on";
    QTreeWidget* list = app.ui().超级列表框_默认;
    // The list owns the row. It is created after the colour was applied, so it has to get the
    // colour from the list, not from a pass over rows that existed then.
    auto* row = new QTreeWidgetItem(list);
    row->setText(3, QStringLiteral("MMMMMMMMMMMMMMMM"));
    const QColor red(255, 0, 0);
    EXPECT_GT(PixelsLike(list, red), 20);

    app.program().Context().config.writeSetting(SettingId::ColourChangeMode, "2");
    app.program().LoadColourChangeMode();
    // The row already present must turn white as well; a single red pixel left over fails the
    // test.
    EXPECT_EQ(PixelsLike(list, red), 0);
    EXPECT_GT(PixelsLike(list, QColor(255, 255, 255)), 20);
}

} // namespace
} // namespace pianta::test
