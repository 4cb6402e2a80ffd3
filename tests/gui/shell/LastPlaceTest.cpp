// The last place: a second run finds the window where the first left it, each view's sort, widths and
// hidden columns as they were, and the listing and page on show again, unless 恢复上次位置 is off.

#include "support/Browsing.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

constexpr int kTitle = static_cast<int>(SplitColumn::Title);
constexpr int kTracks = static_cast<int>(SplitColumn::Tracks);
constexpr int kSize = static_cast<int>(SplitColumn::Size);
constexpr int kWholeName = static_cast<int>(WholeNameColumn::Name);
// Where the first run leaves the window: inside the 1366 x 768 test screen.
constexpr QPoint kPlace(120, 70);
constexpr QSize kSizeLeft(1000, 560);

BrowsingOptions remembering(const QTemporaryDir& store, const std::string& extraConfig = {}) {
    BrowsingOptions options;
    options.config = savedConfigLines() + extraConfig;
    options.storeDir = store.path().toStdString();
    return options;
}

// The user hides a column through the menu of the headers.
void hideColumn(QTreeView* list, const QString& heading) {
    emit list->header()->customContextMenuRequested(QPoint(10, 5));
    auto* menu = list->findChild<QMenu*>(QString::fromUtf8(names::kColumnMenu));
    ASSERT_NE(menu, nullptr);
    for (QAction* entry : menu->actions())
        if (entry->text() == heading) {
            entry->setChecked(false);
            menu->hide();
            return;
        }
    FAIL() << "no entry " << heading.toStdString();
}

// The user picks the display mode on the settings page.
void showView(Browsing& browsing, ReleaseView view) {
    ProgramHarness& app = browsing.app();
    app.click(names::kSettingsButton);
    app.choose(names::kDisplayModeBox, view == ReleaseView::Split ? 0 : 1);
    app.click(names::kSaveButton);
    app.click(names::kCloseSettingsButton);
    ASSERT_EVENTUALLY(browsing.model().view() == view && browsing.list(view)->isVisible() &&
                      browsing.controller().activity() == BrowseController::Activity::Idle);
}

TEST(LastPlaceTest, TheNextRunFindsTheWindowTheListsAndThePageAsTheyWereLeftOverHttp) {
    QTemporaryDir store;
    int titleWidth = 0;
    int wholeNameWidth = 0;
    std::string pageTwo;
    {
        BrowsingOptions options = remembering(store);
        options.overHttp = true;
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        MainWindow& window = browsing.app().window();
        window.resize(kSizeLeft);
        window.move(kPlace);
        browsing.chooseCategory(2);
        browsing.click(names::kNextPageButton);
        ASSERT_TRUE(browsing.waitForLoad());
        ASSERT_EQ(browsing.controller().listing().currentPage, "2");
        pageTwo = browsing.lastRequest();
        QTreeView* list = browsing.defaultList();
        clickHeader(list, kSize); // largest first
        list->header()->resizeSection(kTitle, 300);
        titleWidth = list->columnWidth(kTitle);
        hideColumn(list, QStringLiteral("音轨.字幕"));
        EXPECT_TRUE(list->isColumnHidden(kTracks));
        // A column width dragged while the whole names show is that view's own.
        showView(browsing, ReleaseView::WholeName);
        browsing.normalList()->header()->resizeSection(kWholeName, 420);
        wholeNameWidth = browsing.normalList()->columnWidth(kWholeName);
        showView(browsing, ReleaseView::Split);
        EXPECT_EQ(list->columnWidth(kTitle), titleWidth) << "each view keeps its own widths";
        EXPECT_TRUE(list->isColumnHidden(kTracks));
    }

    BrowsingOptions againOptions = remembering(store);
    againOptions.overHttp = true;
    Browsing again(againOptions);
    ASSERT_TRUE(again.ready());
    // The listing and its page load again.
    ASSERT_EVENTUALLY(again.controller().listing().currentPage == std::optional<std::string>("2") &&
                      again.controller().activity() == BrowseController::Activity::Idle);
    MainWindow& window = again.app().window();
    EXPECT_EQ(window.pos(), kPlace);
    EXPECT_EQ(window.size(), kSizeLeft);
    EXPECT_EQ(again.controller().listing().category, 2);
    EXPECT_EQ(again.app().find<QComboBox>(names::kCategoryBox)->currentIndex(), 2);
    EXPECT_EQ(again.requests(), std::vector<std::string>{pageTwo});
    EXPECT_EQ(again.model().rowCount(), 50);
    EXPECT_EQ(again.pagingButtons(), paging(true, true));
    // Sorted, sized and with the column hidden as they were.
    QTreeView* list = again.defaultList();
    EXPECT_EQ(list->header()->sortIndicatorSection(), kSize);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(list->columnWidth(kTitle), titleWidth);
    EXPECT_TRUE(list->isColumnHidden(kTracks));
    EXPECT_FALSE(list->isColumnHidden(kSize));
    const std::vector<int> wholeNameChoices =
        again.app().window().results().list(ReleaseView::WholeName)->columnChoices(ReleaseView::WholeName);
    ASSERT_EQ(wholeNameChoices.size(), static_cast<std::size_t>(WholeNameColumn::Count));
    EXPECT_EQ(wholeNameChoices[static_cast<std::size_t>(kWholeName)], wholeNameWidth);
}

TEST(LastPlaceTest, WithRestoreOffNoListingLoads) {
    QTemporaryDir store;
    {
        Browsing browsing(remembering(store));
        ASSERT_TRUE(browsing.ready());
        browsing.app().window().move(kPlace);
        browsing.chooseCategory(3);
    }
    Browsing again(remembering(store, "[更多设置]\r\n启动时恢复上次位置=关\r\n"));
    ASSERT_TRUE(again.ready());
    EXPECT_FALSE(again.app().settings().value(setting::RestoreLastPlace));
    // The window comes back where it was (the saved place is in), but no listing loads.
    ASSERT_EVENTUALLY(again.app().window().pos() == kPlace);
    EXPECT_FALSE(again.controller().listing().kind.has_value());
    EXPECT_TRUE(again.requests().empty());
    EXPECT_EQ(again.model().rowCount(), 0);

    // The settings page shows the switch and turns it on again.
    ProgramHarness& app = again.app();
    app.click(names::kSettingsButton);
    auto* restore = app.find<QCheckBox>(names::kRestoreLastPlaceCheck);
    EXPECT_FALSE(restore->isChecked());
    restore->setChecked(true);
    app.click(names::kSaveButton);
    EXPECT_EVENTUALLY(app.settings().value(setting::RestoreLastPlace));
}

} // namespace
} // namespace pianta::test
