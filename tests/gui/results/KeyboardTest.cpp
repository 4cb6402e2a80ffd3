// The keyboard on the lists and the navigation, against the demo site: Enter and a double-click run the
// main action chosen in the settings, Space shows and hides the poster, Ctrl+PgDn and Ctrl+PgUp page,
// and the arrows in the closed category box move without loading until Enter.

#include "support/Browsing.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "core/system/OpenableAddress.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

constexpr const char* kCloudPrefix = "https://yunbo.example.com/playm3u8/?url=";

TEST(KeyboardTest, EnterAndADoubleClickRunTheMainActionChosenInTheSettings) {
    struct Case {
        const char* chosen; // the value of 回车和双击; null: none stored
        bool doubleClick;
    };
    // The four main actions, with key and double-click alternating between them; the first case
    // stores nothing and so tests the default.
    const Case cases[] = {{nullptr, false}, {"详细信息", true}, {"磁力云播", false}, {"预览", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "the default");
        BrowsingOptions options;
        options.config = configWith("1", "2", kCloudPrefix);
        // The setting goes in its own section after the base configuration. For the null case the
        // whole section stays out, so the program has to fall back by itself.
        if (c.chosen) options.config += std::string("[更多设置]\r\n回车和双击=") + c.chosen + "\r\n";
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        QTreeView* list = browsing.defaultList();
        // Sorted, so that the row on show is not the page's row of the same number.
        list->sortByColumn(static_cast<int>(SplitColumn::Size), Qt::DescendingOrder);
        const int row = 2;
        const std::string link = shownLink(list, row);
        // Makes sure that sorting really put another release in this row; otherwise an action that
        // confused list rows with page rows would pass unnoticed.
        ASSERT_NE(link, browsing.model().release(row).link);
        const QModelIndex index = list->model()->index(row, 0);
        list->setCurrentIndex(index);
        if (c.doubleClick) {
            // As the window system delivers a double-click: a click, then the second press as a double-click.
            const QPoint at = list->visualRect(index).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(list, Qt::Key_Return);
        }
        ASSERT_TRUE(browsing.waitForLoad());

        RecordingDesktop& desktop = browsing.desktop();
        // With nothing stored, the magnet link is the expected action.
        const std::string chosen = c.chosen ? c.chosen : "磁力链接";
        if (chosen == "预览") {
            EXPECT_TRUE(browsing.app().preview().isOpen());
            continue;
        }
        if (chosen == "详细信息") {
            ASSERT_FALSE(desktop.opened.empty());
            // The detail page is opened under the site's address plus the link of the sorted row,
            // which shows that the right release was reached.
            EXPECT_EQ(desktop.opened.back(), browsing.baseUrl() + link);
            continue;
        }
        // The magnet link needs the detail page of the release in that row.
        EXPECT_EQ(browsing.lastRequest(), "/" + link);
        std::string magnet;
        // The model is in page order and the list is sorted, so the row number cannot be used
        // here; the release is found by its link. It counts only if its detail page has been read.
        for (int r = 0; r < browsing.model().rowCount(); ++r)
            if (browsing.model().release(r).link == link && browsing.model().detail(r))
                magnet = browsing.model().detail(r)->magnetLink;
        // Still empty if the release was not found, its detail page was not kept or it has no
        // magnet link; the checks below would mean nothing then.
        ASSERT_FALSE(magnet.empty());
        if (chosen == "磁力链接") {
            ASSERT_FALSE(desktop.clipboard.empty());
            EXPECT_EQ(desktop.clipboard.back(), magnet);
        } else {
            ASSERT_FALSE(desktop.opened.empty());
            EXPECT_EQ(desktop.opened.back(), cloudPlayAddress(kCloudPrefix, magnet));
        }
        EXPECT_FALSE(browsing.app().find<QWidget>(names::kReleaseMenu)->isVisible()) << "no menu for a key";
    }
}

TEST(KeyboardTest, EnterOnARowWhoseDetailPageFailsSaysWhyAndTriesAgainNextTime) {
    for (const char* chosen : {"磁力链接", "磁力云播"}) {
        SCOPED_TRACE(chosen);
        BrowsingOptions options;
        options.config = configWith("1", "2", kCloudPrefix) + "[更多设置]\r\n回车和双击=" + chosen + "\r\n";
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        browsing.controller().openListing(
            {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
        ASSERT_TRUE(browsing.waitForLoad());
        QTreeView* list = browsing.defaultList();
        list->setCurrentIndex(list->model()->index(1, 0)); // its detail page is missing
        // The second press repeats the first under the same conditions, to show that a failure is
        // not remembered as a result.
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            QTest::keyClick(list, Qt::Key_Return);
            ASSERT_TRUE(browsing.waitForLoad());
            EXPECT_EQ(browsing.lastRequest(), "/show.php?hash=zzzzzzzz") << "fetched again";
            // One message per press: the expected list holds press equal entries, so one after the
            // first press and two after the second.
            EXPECT_EQ(browsing.desktop().messages,
                      std::vector<RecordingDesktop::Shown>(
                          static_cast<std::size_t>(press),
                          {"提示", "详细页载入失败：HTTP 404", MessageIcon::Information}));
            EXPECT_FALSE(browsing.model().detail(1).has_value()) << "the failed load was kept";
        }
        // A failed detail page leaves nothing to hand on, whether the action copies the link or
        // opens it.
        EXPECT_TRUE(browsing.desktop().clipboard.empty());
        EXPECT_TRUE(browsing.desktop().opened.empty());
    }
}

TEST(KeyboardTest, TheMainActionIsChosenOnTheSettingsPage) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    ProgramHarness& app = browsing.app();
    app.click(names::kSettingsButton);
    // The box shows the default although no value is stored.
    EXPECT_EQ(app.find<QComboBox>(names::kMainActionBox)->currentText(), QStringLiteral("磁力链接"));
    app.click(names::kSaveButton);
    // Saving the page must not turn the default into a stored choice.
    EXPECT_EQ(app.settings().text(SettingId::MainAction), "") << "an unchanged choice writes nothing";
    // Entry 1 is the detail page, as the stored text below shows.
    app.choose(names::kMainActionBox, 1);
    app.click(names::kSaveButton);
    EXPECT_EQ(app.settings().text(SettingId::MainAction), "详细信息");
}

TEST(KeyboardTest, SpaceShowsAndHidesThePosterOfTheCurrentRow) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    QTreeView* list = browsing.defaultList();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_TRUE(browsing.waitForLoad());
    PreviewWindow& preview = browsing.app().preview();
    EXPECT_TRUE(preview.isOpen());
    // The list is neither sorted nor filtered here, so its row 1 is also the model's row 1.
    EXPECT_EQ(preview.windowTitle(), browsing.model().caption(1));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(preview.isOpen());
}

TEST(KeyboardTest, CtrlPageDownAndUpPageWhereTheButtonsMay) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    // The list can hold the keyboard focus only while its window is active.
    activateWindow(browsing);
    QTreeView* list = browsing.defaultList();
    list->setFocus();
    const std::size_t requests = browsing.requests().size();
    QTest::keyClick(list, Qt::Key_PageUp, Qt::ControlModifier); // on the first page: nothing before it
    // The key obeys the same limit as the button: on the first page there is nothing before it, so
    // no request may go out.
    EXPECT_EQ(browsing.requests().size(), requests);
    QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.lastRequest(), "/index.php?sort_id=3&page=2");
    QTest::keyClick(list, Qt::Key_PageUp, Qt::ControlModifier);
    ASSERT_TRUE(browsing.waitForLoad());
    // Going back asks for the first page by its plain address, without a page parameter.
    EXPECT_EQ(browsing.lastRequest(), "/index.php?sort_id=3");
}

TEST(KeyboardTest, ArrowsInTheClosedCategoryBoxMoveAndOnlyEnterLoads) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    box->setFocus();
    // Each key moves one entry. From a box with nothing chosen (-1), three times Down gives 0, 1,
    // 2 and one Up leads back to 1.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_FALSE(browsing.app().program().loading()) << "moving loads nothing";
    EXPECT_TRUE(box->isEnabled());
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    // Counts every request since the start, so this also shows that the four moves before Enter
    // sent none.
    EXPECT_EQ(browsing.requests().size(), 1u);
    EXPECT_EQ(browsing.model().rowCount() > 0, true);
    EXPECT_FALSE(browsing.app().find<QWidget>(names::kCategoryCooldownLabel)->isHidden());
}

TEST(KeyboardTest, TheWheelOverTheClosedCategoryBoxMovesAsTheArrowsDo) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    box->setFocus();
    // The angle is given in Qt's units, where 120 is one notch of a usual wheel; the pixel
    // distance stays empty. sendEvent delivers at once, so the index can be read right after a
    // turn.
    const auto turn = [box](int delta) {
        const QPointF at(box->width() / 2.0, box->height() / 2.0);
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    };
    const int start = box->currentIndex();
    turn(-120); // a notch towards the user: the entry below
    turn(-120);
    turn(60); // half a notch back, then the other half
    // The two notches down have moved two entries, and the half notch back does nothing yet. Its
    // other half completes 120 and moves one entry up, to start + 1.
    EXPECT_EQ(box->currentIndex(), start + 2);
    turn(60);
    EXPECT_EQ(box->currentIndex(), start + 1);
    for (int i = 0; i < 3; ++i)
        turn(120); // past the first entry
    // Turning on past the first entry stays at 0; it neither wraps round to the last entry nor
    // clears the choice.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(browsing.app().program().loading()) << "moving loads nothing";
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests().size(), 1u);
}

} // namespace
} // namespace pianta::test
