// The poster preview on the real window against the demo site: off and on, the window's caption,
// picture and place, posters that are no picture, and what closes it.

#include "BrowsingFixture.h"
#include "results/ListLayout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

const std::string kPreviewOn = "[预览模式(1,选中;2,未选中)]\r\n预览模式=1\r\n";

// A left click on a row, as the window system delivers it.
void LeftClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    const QPoint global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// A browsing program on "欧美电影" with the first page shown and edge auto-hide out of the way.
struct PreviewBrowsing : Browsing {
    explicit PreviewBrowsing(const std::string& extraConfig) : Browsing(Options(extraConfig)) {
        if (!Ready()) return;
        ui().时钟_贴边隐藏->stop();
        ChooseCategory(2);
        WaitUntil([this] { return ui().超级列表框_默认->topLevelItemCount() == 50; });
        site().ClearRequestLog();
    }
    static BrowsingOptions Options(const std::string& extraConfig) {
        BrowsingOptions options;
        options.config = SavedConfigLines() + extraConfig;
        return options;
    }
    QTreeWidget* list() { return ui().超级列表框_默认; }
    PreviewWindow* preview() { return ui().预览窗口; }
    bool HasPicture() { return !preview()->Picture()->pixmap().isNull(); }
};

TEST(PosterPreviewTest, WithPreviewOffAClickDownloadsNothing) {
    PreviewBrowsing browsing("[透明模式(1,选中;2,未选中)]\r\n透明模式=1\r\n");
    ASSERT_TRUE(browsing.Ready());
    browsing.state().TransparencyMode.clear();
    LeftClickRow(browsing.list(), 0);
    EXPECT_TRUE(browsing.Requests().empty());
    EXPECT_FALSE(browsing.preview()->IsOpen());
    EXPECT_EQ(browsing.state().TransparencyMode, "1"); // the click only reloads the transparency
}

TEST(PosterPreviewTest, AClickShowsThePosterAndASecondClickReplacesIt) {
    PreviewBrowsing browsing(kPreviewOn);
    ASSERT_TRUE(browsing.Ready());
    LeftClickRow(browsing.list(), 0);
    ASSERT_TRUE(WaitUntil([&] { return browsing.HasPicture(); }));
    const std::vector<std::string> requests = browsing.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("/show.php?hash=")) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("/poster/")) << requests[1];
    EXPECT_TRUE(browsing.preview()->IsOpen());
    EXPECT_EQ(browsing.preview()->windowTitle(), browsing.list()->topLevelItem(0)->text(3));
    const QSize picture = browsing.preview()->Picture()->pixmap().size();
    EXPECT_TRUE(picture.width() <= 300 && picture.height() <= 425) << picture.width() << "x" << picture.height();
    EXPECT_TRUE(picture.width() == 300 || picture.height() == 425); // fitted, aspect ratio kept

    LeftClickRow(browsing.list(), 1);
    ASSERT_TRUE(WaitUntil([&] { return browsing.preview()->windowTitle() == browsing.list()->topLevelItem(1)->text(3); }));
    EXPECT_TRUE(browsing.HasPicture());
    EXPECT_EQ(browsing.Requests().size(), 4u);
}

TEST(PosterPreviewTest, PostersThatAreNoPictureLeaveItEmpty) {
    // The rows' detail links point at detail pages whose poster is no image or no web address.
    const char* const links[] = {"fault/poster-not-image", "fault/detail-scheme?kind=file",
                                 "fault/detail-scheme?kind=javascript", "fault/detail-scheme?kind=path",
                                 "no-such-page.php"};
    PreviewBrowsing browsing(kPreviewOn);
    ASSERT_TRUE(browsing.Ready());
    const int linkColumn = static_cast<int>(DefaultColumn::Link);
    const QString realLink = browsing.list()->topLevelItem(0)->text(linkColumn);
    for (const char* link : links) {
        SCOPED_TRACE(link);
        LeftClickRow(browsing.list(), 0);
        ASSERT_TRUE(WaitUntil([&] { return browsing.HasPicture(); }));
        browsing.list()->topLevelItem(0)->setText(linkColumn, QString::fromUtf8(link));
        LeftClickRow(browsing.list(), 0);
        ASSERT_TRUE(WaitUntil([&] { return !browsing.HasPicture(); }));
        EXPECT_TRUE(browsing.preview()->IsOpen());
        EXPECT_TRUE(browsing.desktop().opened.empty());
        browsing.list()->topLevelItem(0)->setText(linkColumn, realLink);
    }
}

TEST(PosterPreviewTest, ACategoryChangeAndTurningPreviewOffCloseIt) {
    PreviewBrowsing browsing(kPreviewOn);
    ASSERT_TRUE(browsing.Ready());
    LeftClickRow(browsing.list(), 0);
    ASSERT_TRUE(WaitUntil([&] { return browsing.HasPicture(); }));
    ASSERT_TRUE(browsing.WaitForCategoryBox());
    browsing.ChooseCategory(3);
    EXPECT_FALSE(browsing.preview()->IsOpen());

    ASSERT_TRUE(WaitUntil([&] { return browsing.list()->topLevelItemCount() > 0; }));
    LeftClickRow(browsing.list(), 0);
    ASSERT_TRUE(WaitUntil([&] { return browsing.preview()->IsOpen(); }));
    browsing.ui().选择框_预览->click();
    EXPECT_FALSE(browsing.preview()->IsOpen());
}

// Where the preview goes for the screen the test runs on (1366 or 1024 pixels wide): frames of
// 840 and 308 pixels, as on the desktop the layout was drawn for.
TEST(PosterPreviewPlacementTest, BesideTheMainWindowForTheScreen) {
    PreviewBrowsing browsing(kPreviewOn);
    ASSERT_TRUE(browsing.Ready());
    QWidget* main = browsing.ui().主窗口;
    const int screenWidth = main->screen()->geometry().width();
    struct Case {
        int screenWidth;
        int mainLeft;
        int previewLeft;
    };
    // On the narrow screen the preview keeps its left edge: where the first click left it (the main
    // window's left edge at the time, 400).
    const Case cases[] = {{1366, 500, 192}, {1366, 100, 940}, {1024, 400, 400}};
    int checked = 0;
    for (const Case& c : cases) {
        if (c.screenWidth != screenWidth) continue;
        SCOPED_TRACE(c.mainLeft);
        ++checked;
        main->move(c.mainLeft, 60);
        browsing.preview()->move(c.mainLeft, 0);
        ASSERT_TRUE(WaitUntil([&] { return main->frameGeometry().left() == c.mainLeft; }));
        ASSERT_EQ(main->frameGeometry().width(), 840);
        LeftClickRow(browsing.list(), checked % 2);
        ASSERT_TRUE(WaitUntil([&] { return browsing.HasPicture() && browsing.preview()->frameGeometry().top() == 60; }));
        EXPECT_EQ(browsing.preview()->frameGeometry().width(), 308);
        EXPECT_EQ(browsing.preview()->frameGeometry().left(), c.previewLeft);
    }
    EXPECT_GT(checked, 0) << "no case for a screen " << screenWidth << " pixels wide";
}

} // namespace
} // namespace pianta::test
