// The list on show is rebuilt from the page already held, without a new download: translation switched,
// a saved display mode showing the other list, and a display mode changed while a page was on its way.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

TEST(RebuildTest, SwitchingTranslationRewritesTheTagsOfThePageOnShow) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ASSERT_EQ(browsing.model().rowCount(), 50);
    const Cells translated = listCells(browsing.defaultList());
    const std::size_t requests = browsing.requests().size();

    browsing.app().click(names::kTranslateCheck); // off
    EXPECT_EQ(listCells(browsing.defaultList()),
              expectedCells(browsing.controller().pageHtml(), ReleaseView::Split, false));
    EXPECT_NE(listCells(browsing.defaultList()), translated);
    browsing.app().click(names::kTranslateCheck); // on again
    EXPECT_EQ(listCells(browsing.defaultList()), translated);
    EXPECT_EQ(browsing.requests().size(), requests);
}

TEST(RebuildTest, ASavedDisplayModeShowsTheOtherListFromTheSamePage) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ASSERT_EQ(browsing.model().rowCount(), 50);
    const std::size_t requests = browsing.requests().size();

    ProgramHarness& app = browsing.app();
    app.click(names::kSettingsButton);
    app.choose(names::kDisplayModeBox, 1);
    app.click(names::kSaveButton);
    app.click(names::kCloseSettingsButton);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_FALSE(browsing.normalList()->isHidden());
    EXPECT_TRUE(browsing.defaultList()->isHidden());
    EXPECT_EQ(listCells(browsing.normalList()),
              expectedCells(browsing.controller().pageHtml(), ReleaseView::WholeName, true));
    EXPECT_EQ(browsing.requests().size(), requests);
}

TEST(RebuildTest, ADisplayModeChangedWhileAPageLoadsShowsThePageInTheNewMode) {
    BrowsingOptions options;
    options.site.delayMs = 300;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.pickCategory(2);
    browsing.controller().setView(ReleaseView::WholeName); // as closing the settings page after a save does
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.model().view(), ReleaseView::WholeName);
    EXPECT_EQ(listCells(browsing.normalList()),
              expectedCells(browsing.controller().pageHtml(), ReleaseView::WholeName, true));
    EXPECT_EQ(browsing.requests().size(), 1u);
}

} // namespace
} // namespace pianta::test
