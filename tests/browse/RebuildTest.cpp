// The page on show parsed again without a request: for the other view (the display mode changed), for
// the view changed while a page was on its way, and for the place a failed step kept.

#include "support/BrowseRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

TEST(RebuildTest, AnotherViewShowsThePageOnShowFromWhatIsHeld) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    ASSERT_EQ(rig.model.rowCount(), 50);
    const std::size_t requests = rig.site.requests().size();
    QSignalSpy shown(&rig.controller, &BrowseController::pageShown);
    rig.controller.setView(ReleaseView::WholeName);
    EXPECT_EQ(rig.controller.activity(), BrowseController::Activity::LoadingList) << "parsed on the runner";
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.model.view(), ReleaseView::WholeName);
    EXPECT_EQ(modelCells(rig.model), expectedCells(rig.controller.pageHtml(), ReleaseView::WholeName));
    EXPECT_EQ(rig.site.requests().size(), requests);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_TRUE(shown.front().front().toBool()) << "a rebuild";
    // The listing's state is as it was.
    EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("1"));
    EXPECT_EQ(rig.controller.pagingEnabled(), (PagingButtons{false, true}));
}

TEST(RebuildTest, AViewChangedWhileAPageLoadsShowsThePageInTheNewView) {
    BrowseRig rig;
    rig.controller.chooseCategory(2);
    rig.controller.setView(ReleaseView::WholeName); // as closing the settings page after a save does
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.model.view(), ReleaseView::WholeName);
    EXPECT_EQ(modelCells(rig.model), expectedCells(rig.controller.pageHtml(), ReleaseView::WholeName));
    EXPECT_EQ(rig.site.requests().size(), 1u);
}

TEST(RebuildTest, AFailedStepInTheOtherViewShowsThePlaceKeptInIt) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    rig.site.failEverything("HTTP 500");
    rig.controller.page(PageStep::Next);
    rig.controller.setView(ReleaseView::WholeName);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.controller.status().state, LoadState::Failed);
    EXPECT_EQ(rig.model.view(), ReleaseView::WholeName);
    EXPECT_EQ(rig.model.rowCount(), 50) << "the page on show, in the other view";
    EXPECT_EQ(modelCells(rig.model), expectedCells(rig.controller.pageHtml(), ReleaseView::WholeName));
    EXPECT_EQ(rig.controller.listing().currentPage, std::optional<std::string>("1"));
}

} // namespace
} // namespace pianta::test
