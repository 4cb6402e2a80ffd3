// The list on show is rebuilt from the page already held, without a new download: translation switched
// in the window, and a saved display mode showing the other list. A view changed while a page is on its
// way is the browse controller's (tests/browse).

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

} // namespace
} // namespace pianta::test
