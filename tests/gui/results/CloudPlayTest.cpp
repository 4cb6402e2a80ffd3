// Cloud play and its one-entry history, against the demo site.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "core/system/OpenableAddress.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

// Each test starts a Browsing, plays a list row through the release menu and reads the outcome
// from what the program left behind: addresses opened, messages shown, the status pane and the
// stored history. A play needs the row's detail page first, because the magnet link comes from
// there, so playRow waits for that load before it triggers the entry. The history button then
// works from the stored link alone, with no row involved. The failure tests check both sides of
// each refusal: what the user is told, and that the stored link stays as it was.
constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";

// The address cloud play opens for magnet: the service's, with the whole link as its one parameter.
std::string playAddress(const std::string& magnet) {
    return cloudPlayAddress(kPrefix, magnet);
}

std::string history(Browsing& browsing) {
    return browsing.app().settings().value(setting::PlayHistory);
}

// Right-clicks a row of the list on show and plays it through the menu; its magnet link.
std::string playRow(Browsing& browsing, int row) {
    // The right click starts the detail fetch, and the wait must end before the trigger, since the
    // entry plays the link that fetch brings. The menu is hidden first because an open popup would
    // take the mouse input of the test's next click. The wait uses EXPECT, as ASSERT cannot return
    // from a function with a value. A row whose fetch failed has no detail and gives "".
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
    // If both rows had the same link, the checks below could not tell which play the history kept.
    ASSERT_NE(first, second);
    // The service is given the whole magnet link, its name and all, as the value of its "url=".
    ASSERT_NE(first.find("&dn="), std::string::npos);
    // playAddress uses the program's own cloudPlayAddress, so the escaping is checked separately
    // by parsing the result. A raw "&dn=" in the link would end the "url" value there and start a
    // second parameter; exactly one decoded item equal to the link shows that it was escaped.
    const QUrl address(QString::fromStdString(playAddress(first)));
    EXPECT_EQ(QUrlQuery(address).queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{QStringLiteral("url"), QString::fromStdString(first)}}));
    EXPECT_EQ(browsing.desktop().opened, (std::vector<std::string>{playAddress(first), playAddress(second)}));
    EXPECT_EQ(history(browsing), second);
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已打开磁力云播"));

    // The replay adds a third opened address, so only the last one is compared. It reports its own
    // text in the status pane, which tells it apart from a play from the menu.
    browsing.app().click(names::kPlayHistoryButton);
    EXPECT_EQ(browsing.desktop().opened.back(), playAddress(second));
    EXPECT_EQ(history(browsing), second) << "a replay changed the history";
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已打开云播历史"));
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
    // In this listing row 0 has a working detail page and row 1 has none. Row 0 is played first so
    // that the history holds a known link before the failure.
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    const std::string played = playRow(browsing, 0);
    ASSERT_FALSE(played.empty());
    ASSERT_EQ(history(browsing), played);
    // Dropping what the first play recorded lets the checks below see the failed play alone.
    browsing.desktop().clear();
    EXPECT_EQ(playRow(browsing, 1), ""); // its detail page is missing
    EXPECT_TRUE(browsing.desktop().opened.empty()) << "the bare prefix was opened";
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<RecordingDesktop::Shown>{
                  {"提示", "详细页载入失败：HTTP 404", MessageIcon::Information}}));
    EXPECT_EQ(history(browsing), played);
    // The replay uses row 0's link, although row 1 was the last one clicked.
    browsing.app().click(names::kPlayHistoryButton);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{playAddress(played)});
}

// With no prefix the menu entry opens the magnet link itself, while the history button refuses.
// The single message belongs to the button, so the play before it told nothing.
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
    EXPECT_EQ(
        browsing.desktop().messages,
        (std::vector<RecordingDesktop::Shown>{
            {"提示", "无法云播：云播接口为空，请在设置页选择或填写云播接口。", MessageIcon::Information}}));
}

TEST(CloudPlayTest, APrefixThatIsNoWebAddressPlaysNothingSaysSoAndKeepsTheHistory) {
    // One text without a scheme and two with a scheme other than http or https. Each gets a fresh
    // Browsing, so messages and history never carry over from one prefix to the next.
    for (const char* prefix : {"abc", "javascript:void(", "file:///tmp/x?"}) {
        SCOPED_TRACE(prefix);
        BrowsingOptions options;
        // The history section is appended to the config, so a link is stored before the program
        // starts, and a refused play that overwrote it would show.
        options.config =
            configWith("1", "1", prefix) + "[云播历史]\r\n云播历史=magnet:?xt=urn:btih:earlier\r\n";
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        playRow(browsing, 0);
        browsing.app().click(names::kPlayHistoryButton);
        const RecordingDesktop::Shown told{
            "提示", "无法云播：云播接口不是 http 或 https 网址，请在设置页重新选择或填写云播接口。",
            MessageIcon::Information};
        // One message comes from the menu entry and one from the history button. The parentheses
        // matter: they make a vector of two copies of told.
        EXPECT_EQ(browsing.desktop().messages, std::vector<RecordingDesktop::Shown>(2, told));
        EXPECT_TRUE(browsing.desktop().opened.empty());
        EXPECT_EQ(history(browsing), "magnet:?xt=urn:btih:earlier");
    }
}

TEST(CloudPlayTest, AHistoryThatCannotBeSavedIsToldBesideThePlay) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    // The file is made read-only after startup and before the play, so the only save it hinders
    // here is that of the history.
    std::filesystem::permissions(browsing.app().dir() / "config.ini", std::filesystem::perms::owner_read);
    const std::string magnet = playRow(browsing, 0);
    // Pending saves have to be finished before the message and the history are checked, as the
    // failure shows only once the save has been tried.
    browsing.app().settings().finishSaves();
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{playAddress(magnet)});
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已打开磁力云播"));
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<RecordingDesktop::Shown>{
                  {"提示", "云播历史未保存：config.ini 是只读文件", MessageIcon::Information}}));
    // The unsaved link is not kept in memory either: the setting reads as empty, as before the
    // play.
    EXPECT_EQ(history(browsing), "");
}

TEST(CloudPlayTest, APrefixTypedButNotSavedIsNotUsed) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    // The new prefix is typed and the settings are closed without saving. The address opened
    // afterwards must still be built on kPrefix, so the edit's text alone has no effect.
    browsing.app().click(names::kSettingsButton);
    auto* edit = browsing.app().find<QLineEdit>(names::kEndpointEdit);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("https://elsewhere.example.com/?url="));
    browsing.app().click(names::kCloseSettingsButton);
    const std::string magnet = playRow(browsing, 0);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{playAddress(magnet)});
}

} // namespace
} // namespace pianta::test
