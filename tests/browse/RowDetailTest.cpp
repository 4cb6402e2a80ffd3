// One row's detail page, for the menu, the main action and the preview: its links kept in the row, the
// load's state and time for the status bar, a newer row replacing a load that runs, nothing loaded while
// a list loads, and an answer for a row of a page since replaced dropped.

#include "support/BrowseRig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

TEST(RowDetailTest, TheRowsLinksAreKeptAndTheLoadShowsItsStateAndTime) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    QSignalSpy states(&rig.rowDetail, &RowDetail::loadChanged);
    std::vector<int> answered;
    rig.rowDetail.load(3, [&](int row, const DetailLoader::Detail&) { answered.push_back(row); });
    rig.clock.advance(250ms);
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(answered, std::vector<int>{3});
    EXPECT_EQ(rig.site.requests().back(), "/" + rig.model.release(3).link);
    ASSERT_TRUE(rig.model.detail(3).has_value());
    const DetailLinks expected =
        extractDetailLinks(rig.site.pageText(rig.model.release(3).link), SiteAddresses(rig.site.baseUrl()));
    EXPECT_EQ(rig.model.detail(3)->magnetLink, expected.magnetLink);
    EXPECT_EQ(rig.model.detail(3)->magnetLink.find("&tr="), std::string::npos) << "the trackers stay behind";
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states[0][0].value<LoadState>(), LoadState::Loading);
    EXPECT_EQ(states[1][0].value<LoadState>(), LoadState::Done);
    EXPECT_EQ(states[1][2].toString(), QStringLiteral("0.25秒"));
}

TEST(RowDetailTest, AFailedLoadSaysWhyAndLeavesTheRowWithoutLinks) {
    BrowseRig rig;
    rig.controller.openListing({ListingKind::Category, rig.url("fault/odd-links"), -1, {}});
    ASSERT_TRUE(rig.settle());
    QSignalSpy states(&rig.rowDetail, &RowDetail::loadChanged);
    QString failure;
    rig.rowDetail.load(1, [&](int, const DetailLoader::Detail& detail) { failure = detail.failure; });
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(rig.site.requests().back(), "/show.php?hash=zzzzzzzz");
    EXPECT_EQ(failure, QStringLiteral("详细页载入失败：HTTP 404")) << "the asker hears why";
    EXPECT_FALSE(rig.model.detail(1).has_value()) << "nothing of the failed load is kept";
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states[1][0].value<LoadState>(), LoadState::Failed);
    EXPECT_EQ(states[1][1].toString(), QStringLiteral("详细页载入失败：HTTP 404"));
}

TEST(RowDetailTest, ANewerRowReplacesALoadThatRuns) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    std::vector<int> answered;
    const auto answer = [&](int row, const DetailLoader::Detail&) { answered.push_back(row); };
    rig.rowDetail.load(0, answer);
    rig.rowDetail.load(1, answer); // before the first one's page is in
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(answered, std::vector<int>{1});
    EXPECT_TRUE(rig.model.detail(1).has_value());
    EXPECT_FALSE(rig.model.detail(0).has_value()) << "the replaced request still answered";
    EXPECT_EQ(rig.site.requestsOf(rig.model.release(0).link), 0u) << "and was still fetched";
}

TEST(RowDetailTest, NothingLoadsWhileAListLoadsAndANewPageDropsWhatWasAsked) {
    BrowseRig rig;
    ASSERT_TRUE(rig.chooseCategory(2));
    std::vector<int> answered;
    const auto answer = [&](int row, const DetailLoader::Detail&) { answered.push_back(row); };
    rig.controller.page(PageStep::Next);
    rig.rowDetail.load(0, answer);
    EXPECT_FALSE(rig.details.busy()) << "a detail load while a list loads";
    ASSERT_TRUE(rig.settle());
    rig.rowDetail.load(0, answer);
    const std::string link = rig.model.release(0).link;
    // Another category: its rows go at once, before the detail page is in.
    rig.clock.advance(5s);
    rig.controller.chooseCategory(3);
    ASSERT_TRUE(rig.settle());
    EXPECT_TRUE(answered.empty());
    EXPECT_EQ(rig.site.requestsOf(link), 0u);
    rig.rowDetail.load(-1, answer);
    rig.rowDetail.load(50, answer);
    EXPECT_FALSE(rig.details.busy()) << "a row that is not there";
}

} // namespace
} // namespace pianta::test
