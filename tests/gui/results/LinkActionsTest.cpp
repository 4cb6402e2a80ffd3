// The context menu's entries against the demo site: the detail page, the torrent and magnet links by
// open mode, their failure messages, and addresses that are never opened.

#include "support/Browsing.h"

#include "gui/ControlNames.h"
#include "gui/results/ReleaseModel.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";

void choose(Browsing& browsing, const char* entry) {
    browsing.app().window().findChild<QAction*>(QString::fromUtf8(entry))->trigger();
}

// Right-clicks a row of the list on show and closes the menu again.
void openMenuOn(Browsing& browsing, int row) {
    rightClickRow(browsing.defaultList(), row);
    ASSERT_TRUE(browsing.waitForLoad());
    browsing.app().find<QMenu>(names::kReleaseMenu)->hide();
}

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

TEST_P(OpenModeTest, TheLinkEntriesFollowTheOpenModeAndTheDetailPageAlwaysOpens) {
    const OpenModeCase& c = GetParam();
    BrowsingOptions options;
    options.config = configWith("1", c.openMode, kPrefix);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    openMenuOn(browsing, 0);
    const DetailLinks links = *browsing.model().detail(0);
    ASSERT_FALSE(links.torrentLink.empty());
    ASSERT_FALSE(links.magnetLink.empty());

    for (const char* entry : {names::kDetailPageEntry, names::kTorrentLinkEntry, names::kMagnetLinkEntry})
        choose(browsing, entry);

    std::vector<std::string> opened{browsing.baseUrl() + browsing.model().release(0).link};
    if (c.linksOpened) opened.insert(opened.end(), {links.torrentLink, links.magnetLink});
    EXPECT_EQ(browsing.desktop().opened, opened);
    std::vector<std::string> copied;
    if (c.linksCopied) copied = {links.torrentLink, links.magnetLink};
    EXPECT_EQ(browsing.desktop().clipboard, copied);
    EXPECT_TRUE(browsing.desktop().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, OpenModeTest,
                         testing::Values(OpenModeCase{"Browser", "1", true, false},
                                         OpenModeCase{"Clipboard", "2", false, true},
                                         OpenModeCase{"Missing", nullptr, false, false}),
                         [](const testing::TestParamInfo<OpenModeCase>& info) { return info.param.name; });

class MissingLinkTest : public testing::TestWithParam<const char*> {};

TEST_P(MissingLinkTest, EachLinkEntryReportsItsEmptyLinkWithTheInformationIcon) {
    BrowsingOptions options;
    options.config = configWith("1", GetParam(), kPrefix);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "fault/odd-links");
    ASSERT_TRUE(browsing.waitForLoad());
    openMenuOn(browsing, 1); // its detail page is missing
    choose(browsing, names::kTorrentLinkEntry);
    choose(browsing, names::kMagnetLinkEntry);
    using Shown = RecordingDesktop::Shown;
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<Shown>{{"提示", "复制种子链接失败，请重新复制", MessageIcon::Information},
                                  {"提示", "复制磁力链接失败，请重新复制", MessageIcon::Information}}));
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_TRUE(browsing.desktop().clipboard.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, MissingLinkTest, testing::Values("1", "2"));

TEST(DetailPageTest, AnEmptyLinkOpensTheSiteItself) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "fault/odd-links");
    ASSERT_TRUE(browsing.waitForLoad());
    ASSERT_EQ(browsing.model().release(6).link, "");
    openMenuOn(browsing, 6);
    browsing.desktop().clear();
    choose(browsing, names::kDetailPageEntry);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{browsing.baseUrl()});
}

// Detail pages whose magnet link and poster hold something that is no web or magnet address.
class ForeignSchemeTest : public testing::TestWithParam<int> {};

TEST_P(ForeignSchemeTest, IsNeverHandedToTheSystem) {
    BrowsingOptions options;
    options.config = configWith("1", "1", nullptr); // no cloud-play prefix: the bare link would open
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "fault/odd-links");
    ASSERT_TRUE(browsing.waitForLoad());
    openMenuOn(browsing, GetParam());
    const std::string magnet = browsing.model().detail(GetParam())->magnetLink;
    ASSERT_FALSE(magnet.empty());
    ASSERT_EQ(magnet.find("http"), std::string::npos);
    choose(browsing, names::kMagnetLinkEntry);
    choose(browsing, names::kCloudPlayEntry);
    EXPECT_TRUE(browsing.desktop().opened.empty());
    EXPECT_TRUE(browsing.desktop().messages.empty());
}

// The odd-links rows whose detail pages give file:, javascript: and a local path.
INSTANTIATE_TEST_SUITE_P(Schemes, ForeignSchemeTest, testing::Values(2, 3, 4));

} // namespace
} // namespace pianta::test
