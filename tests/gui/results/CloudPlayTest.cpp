// Cloud play and its one-entry history, against the demo site.

#include "support/Browsing.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/results/ReleaseModel.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";

std::string history(Browsing& browsing) {
    return browsing.app().settings().value(setting::PlayHistory);
}

// Right-clicks a row of the list on show and plays it through the menu; its magnet link.
std::string playRow(Browsing& browsing, int row) {
    rightClickRow(browsing.defaultList(), row);
    EXPECT_TRUE(browsing.waitForLoad());
    browsing.app().find<QMenu>(names::kReleaseMenu)->hide();
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(names::kCloudPlayEntry))->trigger();
    return browsing.model().detail(row) ? browsing.model().detail(row)->magnetLink : std::string();
}

TEST(CloudPlayTest, TwoPlaysLeaveTheSecondInTheHistoryWhichReplaysIt) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    const std::string first = playRow(browsing, 0);
    const std::string second = playRow(browsing, 1);
    ASSERT_NE(first, second);
    EXPECT_EQ(browsing.desktop().opened, (std::vector<std::string>{kPrefix + first, kPrefix + second}));
    EXPECT_EQ(history(browsing), second);

    browsing.app().click(names::kPlayHistoryButton);
    EXPECT_EQ(browsing.desktop().opened.back(), kPrefix + second);
    EXPECT_EQ(history(browsing), second) << "a replay changed the history";
}

TEST(CloudPlayTest, WithoutAHistoryTheButtonSaysSo) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.app().click(names::kPlayHistoryButton);
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<RecordingDesktop::Shown>{{"提示", "没有云播历史记录~", MessageIcon::None}}));
    EXPECT_TRUE(browsing.desktop().opened.empty());
}

TEST(CloudPlayTest, AfterAFailedFetchNothingPlaysAndTheHistoryStays) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "fault/odd-links");
    ASSERT_TRUE(browsing.waitForLoad());
    const std::string played = playRow(browsing, 0);
    ASSERT_FALSE(played.empty());
    ASSERT_EQ(history(browsing), played);
    browsing.desktop().clear();
    EXPECT_EQ(playRow(browsing, 1), ""); // its detail page is missing
    EXPECT_TRUE(browsing.desktop().opened.empty()) << "the bare prefix was opened";
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<RecordingDesktop::Shown>{
                  {"提示", "获取磁力链接失败，无法云播", MessageIcon::Information}}));
    EXPECT_EQ(history(browsing), played);
    browsing.app().click(names::kPlayHistoryButton);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{kPrefix + played});
}

TEST(CloudPlayTest, WithoutAPrefixTheBareLinkPlaysAndTheHistoryOpensNothing) {
    BrowsingOptions options;
    options.config = configWith("1", "1", nullptr);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    const std::string magnet = playRow(browsing, 0);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{magnet});
    browsing.app().click(names::kPlayHistoryButton);
    EXPECT_EQ(browsing.desktop().opened.size(), 1u);
}

TEST(CloudPlayTest, APrefixTypedButNotSavedIsNotUsed) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    browsing.app().click(names::kSettingsButton);
    auto* edit = browsing.app().find<QLineEdit>(names::kEndpointEdit);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("https://elsewhere.example.com/?url="));
    browsing.app().click(names::kCloseSettingsButton);
    const std::string magnet = playRow(browsing, 0);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{kPrefix + magnet});
}

} // namespace
} // namespace pianta::test
