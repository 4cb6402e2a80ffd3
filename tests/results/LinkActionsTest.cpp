// The context menu's entries against the demo site: the detail page, the torrent and magnet links by
// open mode, their failure messages, the open-mode radio buttons, and addresses that are never opened.

#include "BrowsingFixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";
constexpr int kDefaultLink = 7;

// Copies of one row's addresses, so they can still be compared after later clicks have changed the
// program's state.
struct Links {
    std::string detail, torrent, magnet;
};

// Chooses 欧美电影 and right-clicks its first row; the links of that row.
Links OpenMenuOnFirstRow(Browsing& browsing) {
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    RightClickRow(list, 0);
    // The entries are triggered as actions later, which works without the menu being on screen.
    browsing.ui().菜单->hide();
    // The detail address is put together from the cell, while the torrent and magnet links are
    // what the right click left in the state.
    return {browsing.baseUrl() + list->topLevelItem(0)->text(kDefaultLink).toStdString(),
            browsing.state().TorrentLink, browsing.state().MagnetLink};
}

// The order matters: the tests compare the opened and copied addresses as sequences, with the
// torrent before the magnet link.
void ChooseEveryLinkEntry(MainControls& ui) {
    ui.菜单_详细信息->trigger();
    ui.菜单_种子链接->trigger();
    ui.菜单_磁力链接->trigger();
}

// What one open mode does with the torrent and magnet links. Both flags are false when the setting
// is missing, as the links then go nowhere.
struct OpenModeCase {
    const char* name;
    const char* openMode; // null: the setting is missing
    bool linksOpened;     // the torrent and magnet links go to the browser
    bool linksCopied;     // ... or to the clipboard
};

void PrintTo(const OpenModeCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenModeTest : public testing::TestWithParam<OpenModeCase> {};

// Mode "1" opens detail, torrent and magnet and copies nothing. Mode "2" opens the detail page
// alone and copies the other two. Without a mode only the detail page opens, and no message is
// shown.
TEST_P(OpenModeTest, TheLinkEntriesFollowTheOpenModeAndTheDetailPageAlwaysOpens) {
    const OpenModeCase& c = GetParam();
    BrowsingOptions options;
    options.config = ConfigWith("1", c.openMode, kPrefix);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    const Links links = OpenMenuOnFirstRow(browsing);
    // An empty link would lead to the failure message instead of the open mode's own action, so
    // both must be present first.
    ASSERT_FALSE(links.torrent.empty());
    ASSERT_FALSE(links.magnet.empty());

    ChooseEveryLinkEntry(browsing.ui());

    std::vector<std::string> opened{links.detail};
    if (c.linksOpened) opened.insert(opened.end(), {links.torrent, links.magnet});
    EXPECT_EQ(browsing.desktop().opened, opened);
    std::vector<std::string> copied;
    if (c.linksCopied) copied = {links.torrent, links.magnet};
    EXPECT_EQ(browsing.desktop().clipboard, copied);
    EXPECT_TRUE(browsing.desktop().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, OpenModeTest,
                         testing::Values(OpenModeCase{"Browser", "1", true, false},
                                         OpenModeCase{"Clipboard", "2", false, true},
                                         OpenModeCase{"Missing", nullptr, false, false}),
                         [](const testing::TestParamInfo<OpenModeCase>& info) { return info.param.name; });

// The parameter is the open mode, since the failure message must be the same whether links are
// opened or copied.
class MissingLinkTest : public testing::TestWithParam<const char*> {};

TEST_P(MissingLinkTest, EachLinkEntryReportsItsEmptyLinkWithTheInformationIcon) {
    BrowsingOptions options;
    options.config = ConfigWith("1", GetParam(), kPrefix);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    // The detail fetch fails with 404 for this hash, which leaves both links empty.
    list->topLevelItem(0)->setText(kDefaultLink, QStringLiteral("show.php?hash=zzzzzzzz"));
    RightClickRow(list, 0);
    browsing.ui().菜单->hide();
    browsing.ui().菜单_种子链接->trigger();
    browsing.ui().菜单_磁力链接->trigger();
    const auto& messages = browsing.desktop().messages;
    // Fatal on a wrong count, because the lines below index into the messages.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "复制种子链接失败，请重新复制");
    EXPECT_EQ(messages[1].text, "复制磁力链接失败，请重新复制");
    for (const auto& message : messages) {
        EXPECT_EQ(message.title, "提示");
        EXPECT_EQ(message.icon, MessageIcon::Information);
    }
    // The detail entry is not triggered here, so not even its address may appear.
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_TRUE(browsing.desktop().clipboard.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, MissingLinkTest, testing::Values("1", "2"));

// The address is the base URL followed by the cell's text, so an empty cell leaves just the base
// URL.
TEST(DetailPageTest, AnEmptyLinkCellOpensTheSiteItself) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    // The detail entry works from the current row and needs no right click, so no detail page is
    // fetched in this test.
    list->setCurrentItem(list->topLevelItem(2));
    list->topLevelItem(2)->setText(kDefaultLink, QString());
    browsing.ui().菜单_详细信息->trigger();
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{browsing.baseUrl()});
}

// The radio button changes only the running state. The saved mode is "1", so a click to "2" lasts
// until the next right click fetches a page and reads the settings again.
TEST(OpenModeRadioTest, AClickTakesEffectUntilTheNextFetchReloadsTheSavedMode) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    const Links links = OpenMenuOnFirstRow(browsing);
    MainControls& ui = browsing.ui();
    ui.单选框_复制->click();
    EXPECT_EQ(browsing.state().OpenMode, "2");
    EXPECT_FALSE(ui.单选框_浏览器->isChecked());
    ui.菜单_种子链接->trigger();
    EXPECT_EQ(browsing.desktop().clipboard, std::vector<std::string>{links.torrent});

    // The same row again: the fetch brings back "1" and both buttons must follow it, not just the
    // state.
    RightClickRow(ui.超级列表框_默认, 0);
    ui.菜单->hide();
    EXPECT_EQ(browsing.state().OpenMode, "1");
    EXPECT_TRUE(ui.单选框_浏览器->isChecked());
    EXPECT_FALSE(ui.单选框_复制->isChecked());

    // Clicking the button that is already checked must leave the mode as it is.
    ui.单选框_浏览器->click();
    EXPECT_EQ(browsing.state().OpenMode, "1");
}

// A detail page whose magnet link and poster hold something that is no web or magnet address.
class ForeignSchemeTest : public testing::TestWithParam<const char*> {};

// Runs both magnet entries on an address of a foreign scheme. They must do nothing at all: no
// address is opened and no message appears.
TEST_P(ForeignSchemeTest, IsNeverHandedToTheSystem) {
    BrowsingOptions options;
    options.config = ConfigWith("1", "1", nullptr); // no cloud-play prefix: the bare link would open
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    // The kind in the query selects which foreign address the demo site's detail page carries.
    list->topLevelItem(0)->setText(kDefaultLink, QStringLiteral("fault/detail-scheme?kind=") + GetParam());
    RightClickRow(list, 0);
    browsing.ui().菜单->hide();
    // A link that is present rules out the empty-link path, and one without "http" rules out a web
    // address. What remains is a refusal because of the scheme.
    ASSERT_FALSE(browsing.state().MagnetLink.empty());
    ASSERT_EQ(browsing.state().MagnetLink.find("http"), std::string::npos);
    browsing.ui().菜单_磁力链接->trigger();
    browsing.ui().菜单_磁力云播->trigger();
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_TRUE(browsing.desktop().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, ForeignSchemeTest, testing::Values("file", "javascript", "path"));

} // namespace
} // namespace pianta::test
