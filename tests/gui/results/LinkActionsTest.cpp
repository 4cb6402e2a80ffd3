// The context menu's entries against the demo site: the detail page, the torrent and magnet links by
// open mode, their confirmations and failure messages, and addresses that are never opened or copied.

#include "support/Browsing.h"

#include "browse/ActionTexts.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <tuple>

namespace pianta::test {
namespace {

constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";

// Triggers the entry by its object name, which works with the menu closed. The entry must exist,
// as the pointer is not checked.
void choose(Browsing& browsing, const char* entry) {
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(entry))->trigger();
}

// Right-clicks a row of the list on show and closes the menu again.
void openMenuOn(Browsing& browsing, int row) {
    // A right-click also loads the release's detail page, from which the link entries take their
    // links, so the load has to end before an entry is chosen.
    rightClickRow(browsing.defaultList(), row);
    ASSERT_TRUE(browsing.waitForLoad());
    // Only hides the menu: its entries go on acting on the row that was clicked, and choose relies
    // on that.
    browsing.app().find<QMenu>(names::kReleaseMenu)->hide();
}

struct OpenModeCase {
    const char* name;
    const char* openMode; // null: the setting is missing
    bool linksOpened;     // the torrent and magnet links go to the browser
    bool linksCopied;     // ... or to the clipboard
    // The status bar after the detail page, the torrent link and the magnet link.
    std::array<const char*, 3> confirmations;
};

// GoogleTest finds this by argument type and prints the case's name in its messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const OpenModeCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenModeTest : public testing::TestWithParam<OpenModeCase> {};

TEST_P(OpenModeTest, TheLinkEntriesFollowTheOpenModeAndTheDetailPageAlwaysOpens) {
    const OpenModeCase& c = GetParam();
    BrowsingOptions options;
    options.config = configWith("1", c.openMode, kPrefix);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    openMenuOn(browsing, 0);
    // A copy of the links, so the expected values do not depend on what the model does while the
    // entries run.
    const DetailLinks links = *browsing.model().detail(0);
    ASSERT_FALSE(links.torrentLink.empty());
    ASSERT_FALSE(links.magnetLink.empty());

    // The order matters: it is the order of the confirmations in each case and of the links
    // expected below.
    const char* entries[] = {names::kDetailPageEntry, names::kTorrentLinkEntry, names::kMagnetLinkEntry};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        choose(browsing, entries[i]);
        // Read after each entry, because every new confirmation takes the place of the one before.
        // With the open mode missing, the link entries confirm nothing and the detail page's text
        // stays.
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QString::fromUtf8(c.confirmations[i])) << entries[i];
    }

    // The detail page is opened first and in every mode; the open mode decides only about the two
    // links after it.
    std::vector<std::string> opened{browsing.baseUrl() + browsing.model().release(0).link};
    if (c.linksOpened) opened.insert(opened.end(), {links.torrentLink, links.magnetLink});
    EXPECT_EQ(browsing.desktop().opened, opened);
    std::vector<std::string> copied;
    if (c.linksCopied) copied = {links.torrentLink, links.magnetLink};
    EXPECT_EQ(browsing.desktop().clipboard, copied);
    std::vector<RecordingDesktop::Shown> told;
    if (!c.openMode) // neither opened nor copied, and the user learns why
        told.assign(2, {"提示", "未设置右键功能：请在设置页选择“浏览器”或“剪切板”后保存。",
                        MessageIcon::Information});
    EXPECT_EQ(browsing.desktop().messages, told);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpenModeTest,
    testing::Values(
        OpenModeCase{"Browser", "1", true, false, {"已打开详细信息页", "已打开种子链接", "已打开磁力链接"}},
        OpenModeCase{"Clipboard", "2", false, true, {"已打开详细信息页", "已复制种子链接", "已复制磁力链接"}},
        OpenModeCase{
            "Missing", nullptr, false, false, {"已打开详细信息页", "已打开详细信息页", "已打开详细信息页"}}),
    [](const testing::TestParamInfo<OpenModeCase>& info) { return info.param.name; });

TEST(OpenModeTest, AConfirmationGivesWayToTheNextLoad) {
    // Declared before the Browsing that holds its address, so that it outlives it.
    FakeClock clock;
    BrowsingOptions options;
    options.clock = &clock;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    openMenuOn(browsing, 0);
    choose(browsing, names::kMagnetLinkEntry);
    ASSERT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已打开磁力链接"));
    // Over a shown notice a finished load waits; then the load state is back.
    clock.advance(StatusBar::kNoticeTime - std::chrono::milliseconds(1));
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("已打开磁力链接"));
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    choose(browsing, names::kMagnetLinkEntry);
    // The category box is not ready at once after a load; choosing the next category has to wait
    // for it.
    ASSERT_TRUE(browsing.waitForCategoryBox());
    browsing.chooseCategory(3);
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成")) << "a new load ends the notice";
}

struct HandlerCase {
    const char* name;
    OpenOutcome answer; // what the system says of every address
    // What the user is told after the detail page, the torrent link, the magnet link and cloud play.
    std::array<const char*, 4> told;
};

void PrintTo(const HandlerCase& c, std::ostream* out) {
    *out << c.name;
}

class HandlerTest : public testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerTest, ALinkNothingOpenedIsToldWithWhyAndIsNeitherConfirmedNorMarked) {
    const HandlerCase& c = GetParam();
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    openMenuOn(browsing, 0);
    // Set after the menu was opened, so that it governs only the four entries chosen below.
    browsing.desktop().handlerAnswer = c.answer;
    for (const char* entry :
         {names::kDetailPageEntry, names::kTorrentLinkEntry, names::kMagnetLinkEntry, names::kCloudPlayEntry})
        choose(browsing, entry);
    // One message per entry, in the order in which the entries are chosen.
    std::vector<RecordingDesktop::Shown> told;
    for (const char* text : c.told)
        told.push_back({"提示", text, MessageIcon::Information});
    EXPECT_EQ(browsing.desktop().messages, told);
    // An address counts as opened only if the system accepted it, so the record stays empty
    // although four were tried.
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成")) << "nothing confirmed";
    // The row's mark and the play history depend on success as well: a link that no program took
    // must leave neither behind.
    EXPECT_FALSE(browsing.model().index(0, 0).data(ReleaseModel::MarkRole).isValid()) << "the row was marked";
    EXPECT_EQ(browsing.app().settings().value(setting::PlayHistory), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, HandlerTest,
    testing::Values(HandlerCase{"NoProgramForIt",
                                {OpenResult::NoHandler, "xdg-open 退出状态 3：找不到能打开它的程序"},
                                {"未打开详细信息页：系统中没有能打开网页的程序（请设置默认浏览器）",
                                 "未打开种子链接：系统中没有能打开网页的程序（请设置默认浏览器）",
                                 "未打开磁力链接：系统中没有能打开磁力链接的程序（请安装 BT 下载工具）",
                                 "未打开磁力云播：系统中没有能打开网页的程序（请设置默认浏览器）"}},
                    HandlerCase{"TheHandlerFailed",
                                {OpenResult::Failed, "xdg-open 退出状态 4：打开失败"},
                                {"未打开详细信息页：系统未能打开它（xdg-open 退出状态 4：打开失败）",
                                 "未打开种子链接：系统未能打开它（xdg-open 退出状态 4：打开失败）",
                                 "未打开磁力链接：系统未能打开它（xdg-open 退出状态 4：打开失败）",
                                 "未打开磁力云播：系统未能打开它（xdg-open 退出状态 4：打开失败）"}}),
    [](const testing::TestParamInfo<HandlerCase>& info) { return info.param.name; });

class MissingLinkTest : public testing::TestWithParam<const char*> {};

TEST_P(MissingLinkTest, EachLinkEntrySaysTheDetailPageFailedWithTheInformationIcon) {
    BrowsingOptions options;
    options.config = configWith("1", GetParam(), kPrefix);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    openMenuOn(browsing, 1); // its detail page is missing
    choose(browsing, names::kTorrentLinkEntry);
    choose(browsing, names::kMagnetLinkEntry);
    using Shown = RecordingDesktop::Shown;
    // Each entry reports the failure for itself, so the same message comes twice, and in the same
    // words whether links are opened or copied.
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<Shown>{{"提示", "详细页载入失败：HTTP 404", MessageIcon::Information},
                                  {"提示", "详细页载入失败：HTTP 404", MessageIcon::Information}}));
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_TRUE(browsing.desktop().clipboard.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, MissingLinkTest, testing::Values("1", "2"));

TEST(DetailPageTest, AnEmptyLinkOpensTheSiteItself) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    // Secures the premise that the demo site's row 6 still has an empty link.
    ASSERT_EQ(browsing.model().release(6).link, "");
    openMenuOn(browsing, 6);
    // Drops whatever was recorded while the menu was being opened, so that only the entry's own
    // effect is compared.
    browsing.desktop().clear();
    choose(browsing, names::kDetailPageEntry);
    // The address is the site's address with the link added, so an empty link leaves just the
    // site.
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{browsing.baseUrl()});
}

// Detail pages whose magnet link and poster hold something that is no web or magnet address, or a
// magnet link with a line break and a command after it.
struct ForeignLinkCase {
    int row;            // of fault/odd-links
    const char* reason; // what the user is told
};

void PrintTo(const ForeignLinkCase& c, std::ostream* out) {
    *out << "row " << c.row;
}

class ForeignSchemeTest : public testing::TestWithParam<std::tuple<ForeignLinkCase, const char*>> {};

TEST_P(ForeignSchemeTest, IsNeverHandedOnAndTheUserIsToldWhy) {
    // The parameter pairs a row with an open mode; four rows and two modes make eight tests.
    const auto& [c, openMode] = GetParam();
    BrowsingOptions options;
    options.config = configWith("1", openMode, nullptr); // no cloud-play prefix: the bare link would open
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/odd-links", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    openMenuOn(browsing, c.row);
    const std::string magnet = browsing.model().detail(c.row)->magnetLink;
    // Needs a link that is present but unacceptable. An empty one would lead to a different
    // message, and a web address would be accepted.
    ASSERT_FALSE(magnet.empty());
    ASSERT_EQ(magnet.find("http"), std::string::npos);
    choose(browsing, names::kMagnetLinkEntry);
    choose(browsing, names::kCloudPlayEntry);
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_TRUE(browsing.desktop().clipboard.empty());
    // The message names what was not done, opening in mode "1" and copying in mode "2". Comparing
    // with a std::string compares the text and not the two pointers.
    const std::string refused =
        std::string(openMode == std::string("1") ? "未打开磁力链接：" : "未复制磁力链接：") + c.reason;
    using Shown = RecordingDesktop::Shown;
    // The cloud-play message speaks of opening in both modes, since that entry goes to the browser
    // whatever the open mode is.
    EXPECT_EQ(
        browsing.desktop().messages,
        (std::vector<Shown>{{"提示", refused, MessageIcon::Information},
                            {"提示", std::string("未打开磁力云播：") + c.reason, MessageIcon::Information}}));
    EXPECT_EQ(browsing.app().settings().value(setting::PlayHistory), "")
        << "a refused play became the history";
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成")) << "nothing confirmed";
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ForeignSchemeTest,
    testing::Combine(testing::Values(ForeignLinkCase{2, "不接受 file: 链接，只接受 http、https 和磁力链接"},
                                     ForeignLinkCase{
                                         3, "不接受 javascript: 链接，只接受 http、https 和磁力链接"},
                                     ForeignLinkCase{4, "链接不是网址，只接受 http、https 和磁力链接"},
                                     ForeignLinkCase{7, "链接含有控制字符（回车、换行等）"}),
                     testing::Values("1", "2")),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a test's name, and each must be
        // unique; row and mode together give names such as Row2Browser.
        return "Row" + std::to_string(std::get<0>(info.param).row) +
               (std::get<1>(info.param) == std::string("1") ? "Browser" : "Clipboard");
    });

} // namespace
} // namespace pianta::test
