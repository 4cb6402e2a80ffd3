// The poster preview on the real window: off and on, the window's caption, picture and place (a poster
// over HTTP from the demo site, end to end), posters that are no picture, and what closes it.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/MainWindow.h"

#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

const std::string kPreviewOn = "[预览模式(1,选中;2,未选中)]\r\n预览模式=1\r\n";

// A browsing program with edge auto-hide out of the way, on "欧美电影" or on a listing of odd links.
struct PreviewBrowsing : Browsing {
    explicit PreviewBrowsing(const std::string& extraConfig, const char* route = nullptr,
                             bool overHttp = false)
        : Browsing(options(extraConfig, overHttp)) {
        if (!ready()) return;
        app().program().edgeDocking().timer().stop();
        if (route) {
            controller().openListing({ListingKind::Category, baseUrl() + route, -1, {}});
            waitForLoad();
        } else {
            chooseCategory(2);
        }
        clearRequests();
    }
    static BrowsingOptions options(const std::string& extraConfig, bool overHttp) {
        BrowsingOptions options;
        options.overHttp = overHttp;
        options.config = savedConfigLines() + extraConfig;
        return options;
    }
    PreviewWindow& preview() { return app().preview(); }
    bool hasPicture() { return !app().find<QLabel>(names::kPreviewPicture)->pixmap().isNull(); }
    // A left click on a row, until its poster (or none) is in.
    void show(int row) {
        leftClickRow(defaultList(), row);
        EXPECT_TRUE(waitForLoad());
    }
};

TEST(PosterPreviewTest, WithPreviewOffAClickDownloadsNothing) {
    PreviewBrowsing browsing("");
    ASSERT_TRUE(browsing.ready());
    leftClickRow(browsing.defaultList(), 0);
    EXPECT_FALSE(browsing.app().program().loading()) << "a click with the preview off loaded something";
    EXPECT_TRUE(browsing.requests().empty());
    EXPECT_FALSE(browsing.preview().isOpen());
}

TEST(PosterPreviewTest, AClickShowsThePosterOverHttpAndASecondClickReplacesIt) {
    PreviewBrowsing browsing(kPreviewOn, nullptr, true);
    ASSERT_TRUE(browsing.ready());
    browsing.show(0);
    ASSERT_TRUE(browsing.hasPicture());
    const std::vector<std::string> requests = browsing.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("/show.php?hash=")) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("/poster/")) << requests[1];
    EXPECT_TRUE(browsing.preview().isOpen());
    EXPECT_EQ(browsing.preview().windowTitle(), browsing.model().cell(0, 3));
    const QSize picture = browsing.app().find<QLabel>(names::kPreviewPicture)->pixmap().size();
    EXPECT_TRUE(picture.width() <= 300 && picture.height() <= 425)
        << picture.width() << "x" << picture.height();
    EXPECT_TRUE(picture.width() == 300 || picture.height() == 425); // fitted, aspect ratio kept

    browsing.show(1);
    EXPECT_EQ(browsing.preview().windowTitle(), browsing.model().cell(1, 3));
    EXPECT_TRUE(browsing.hasPicture());
    EXPECT_EQ(browsing.requests().size(), 4u);
}

TEST(PosterPreviewTest, PostersThatAreNoPictureLeaveItEmptyAndSayWhy) {
    // The odd-links rows whose detail page is missing, whose poster is no web address, or no image.
    PreviewBrowsing browsing(kPreviewOn, "fault/odd-links");
    ASSERT_TRUE(browsing.ready());
    const struct {
        int row;
        const char* said; // the start of the load state's text
    } cases[] = {
        {1, "详细页载入失败：HTTP 404"}, {2, "海报载入失败："},         {3, "海报载入失败："},
        {4, "海报载入失败："},           {5, "海报载入失败：不是图片"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        browsing.show(0);
        ASSERT_TRUE(browsing.hasPicture());
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
        browsing.show(c.row);
        EXPECT_FALSE(browsing.hasPicture());
        EXPECT_TRUE(browsing.preview().isOpen());
        EXPECT_TRUE(browsing.desktop().opened.empty());
        EXPECT_TRUE(browsing.pane(StatusBar::LoadState).startsWith(QString::fromUtf8(c.said)))
            << browsing.pane(StatusBar::LoadState).toStdString();
    }
}

TEST(PosterPreviewTest, ACategoryChangeAndTurningPreviewOffCloseIt) {
    PreviewBrowsing browsing(kPreviewOn);
    ASSERT_TRUE(browsing.ready());
    browsing.show(0);
    ASSERT_TRUE(browsing.preview().isOpen());
    ASSERT_TRUE(browsing.waitForCategoryBox());
    browsing.chooseCategory(3);
    EXPECT_FALSE(browsing.preview().isOpen());

    browsing.show(0);
    ASSERT_TRUE(browsing.preview().isOpen());
    browsing.app().click(names::kPreviewCheck);
    EXPECT_FALSE(browsing.preview().isOpen());
}

// Where the preview goes for the screen the test runs on (1366 or 1024 pixels wide, frames 2 pixels
// wide): beside the main window where there is room, shrunk where there is less, never over it.
TEST(PosterPreviewPlacementTest, BesideTheMainWindowForTheScreen) {
    PreviewBrowsing browsing(kPreviewOn);
    ASSERT_TRUE(browsing.ready());
    QWidget& main = browsing.app().window();
    const int screenWidth = main.screen()->geometry().width();
    struct Case {
        int screenWidth;
        int mainLeft;
        int previewLeft;
        int previewWidth;
    };
    const Case cases[] = {
        {1366, 500, 192, 308},
        {1366, 100, 940, 308},
        {1366, 263, 0, 263}, // centred: shrunk into the 263 pixels on the left
        // Against either edge of a narrow screen: shrunk below, the largest room it has.
        {1024, 0, 0, 197},
        {1024, 184, 184, 197},
    };
    int checked = 0;
    for (const Case& c : cases) {
        if (c.screenWidth != screenWidth) continue;
        SCOPED_TRACE(c.mainLeft);
        ++checked;
        main.move(c.mainLeft, 60);
        ASSERT_EVENTUALLY(main.frameGeometry().left() == c.mainLeft);
        ASSERT_EQ(main.frameGeometry().width(), 840);
        browsing.show(checked % 2);
        ASSERT_EVENTUALLY(browsing.hasPicture() &&
                          browsing.preview().frameGeometry().left() == c.previewLeft);
        EXPECT_EQ(browsing.preview().frameGeometry().width(), c.previewWidth);
        EXPECT_FALSE(browsing.preview().frameGeometry().intersects(main.frameGeometry()));
        EXPECT_TRUE(main.screen()->availableGeometry().contains(browsing.preview().frameGeometry()));
    }
    EXPECT_GT(checked, 0) << "no case for a screen " << screenWidth << " pixels wide";
}

TEST(WindowMovesTest, AnOpenPreviewFollowsTheMainWindow) {
    ProgramHarness app;
    PreviewWindow& preview = app.preview();
    QWidget& main = app.window();
    preview.open(QStringLiteral("x"));
    main.move(100, 70); // closer to the screen's left edge than one preview width: the preview goes right
    ASSERT_EVENTUALLY(preview.pos().y() == 70);
    EXPECT_EQ(preview.pos().x(), 100 + main.frameGeometry().width());

    preview.closePreview();
    main.move(120, 90);
    ASSERT_EVENTUALLY(main.pos() == QPoint(120, 90));
    EXPECT_EQ(preview.pos().y(), 70); // a closed preview stays where it was
}

} // namespace
} // namespace pianta::test
