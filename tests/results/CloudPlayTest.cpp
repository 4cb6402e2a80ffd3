// Cloud play and its one-entry history, against the demo site.

#include "BrowsingFixture.h"

#include "core/config/ConfigStore.h"

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

// Expected addresses are this prefix followed directly by the magnet link, so it has to equal the
// prefix in the configuration the program starts with.
constexpr const char* kPrefix = "https://yunbo.example.com/playm3u8/?url=";
// Column of the default list that holds a row's link to its detail page; overwriting it makes the
// fetch for that row fail.
constexpr int kDefaultLink = 7;

// Reads the stored setting and not a control, so the tests see what a play really left behind.
std::string History(Browsing& browsing) {
    return browsing.context().config.readSetting(SettingId::PlayHistory);
}

// Right-clicks a row of the default list and plays it through the menu; its magnet link.
std::string PlayRow(Browsing& browsing, int row) {
    RightClickRow(browsing.ui().超级列表框_默认, row);
    // The action is triggered directly, so the menu opened by the right click is hidden first.
    browsing.ui().菜单->hide();
    browsing.ui().菜单_磁力云播->trigger();
    // Read as soon as trigger() returns, so the fetch has to be over by then; after a failed one
    // the link is empty.
    return browsing.state().MagnetLink;
}

TEST(CloudPlayTest, TwoPlaysLeaveTheSecondInTheHistoryWhichReplaysIt) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    const std::string first = PlayRow(browsing, 0);
    const std::string second = PlayRow(browsing, 1);
    // Equal links would let the history checks pass whichever play had been kept.
    ASSERT_NE(first, second);
    EXPECT_EQ(browsing.desktop().opened, (std::vector<std::string>{kPrefix + first, kPrefix + second}));
    EXPECT_EQ(History(browsing), second);

    browsing.ui().按钮_云播历史->click();
    EXPECT_EQ(browsing.desktop().opened.back(), kPrefix + second);
    EXPECT_EQ(History(browsing), second) << "a replay changed the history";
}

TEST(CloudPlayTest, WithoutAHistoryTheButtonSaysSo) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ui().按钮_云播历史->click();
    // ASSERT, because the lines below index the first message.
    ASSERT_EQ(browsing.desktop().messages.size(), 1u);
    EXPECT_EQ(browsing.desktop().messages[0].title, "提示");
    EXPECT_EQ(browsing.desktop().messages[0].text, "没有云播历史记录~");
    EXPECT_EQ(browsing.desktop().messages[0].icon, MessageIcon::None);
    EXPECT_TRUE(browsing.desktop().opened.empty());
}

TEST(CloudPlayTest, AfterAFailedFetchThePrefixOpensBareAndTheHistoryEmpties) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    // A good play fills the history first, so that the failed one can be seen to empty it.
    PlayRow(browsing, 0);
    ASSERT_FALSE(History(browsing).empty());
    browsing.ui().超级列表框_默认->topLevelItem(1)->setText(kDefaultLink,
                                                            QStringLiteral("show.php?hash=zzzzzzzz"));
    // The magnet link of the earlier play must not be reused: the result is empty, and the address
    // opened is the prefix with nothing after it.
    EXPECT_EQ(PlayRow(browsing, 1), "");
    EXPECT_EQ(browsing.desktop().opened.back(), kPrefix);
    EXPECT_EQ(History(browsing), "");
    browsing.ui().按钮_云播历史->click();
    ASSERT_EQ(browsing.desktop().messages.size(), 1u);
    EXPECT_EQ(browsing.desktop().messages[0].text, "没有云播历史记录~");
}

TEST(CloudPlayTest, WithoutAPrefixTheBareLinkPlaysAndTheHistoryOpensNothing) {
    BrowsingOptions options;
    // The null stands for the cloud-play prefix, so the program starts without one and the magnet
    // link is opened as it is.
    options.config = ConfigWith("1", "1", nullptr);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    const std::string magnet = PlayRow(browsing, 0);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{magnet});
    MainControls& ui = browsing.ui();
    // The box and the edit are moved away from the saved state, so the click has something to put
    // back: entry 2 and an empty text.
    ui.组合框_云播接口->setCurrentIndex(0);
    ui.编辑框_云播接口->setText(QStringLiteral("typed but not saved"));
    ui.按钮_云播历史->click();
    // The one address is from the play above; the history button added none.
    EXPECT_EQ(browsing.desktop().opened.size(), 1u);
    EXPECT_EQ(ui.组合框_云播接口->currentIndex(), 2);
    EXPECT_EQ(ui.编辑框_云播接口->text(), QString());
}

TEST(CloudPlayTest, APrefixTypedButNotSavedIsNotUsed) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    // Changes the edit only, without saving. The play still uses the stored prefix, and puts the
    // edit back to it and the box to entry 0.
    browsing.ui().编辑框_云播接口->setText(QStringLiteral("https://elsewhere.example.com/?url="));
    const std::string magnet = PlayRow(browsing, 0);
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{kPrefix + magnet});
    EXPECT_EQ(browsing.ui().编辑框_云播接口->text(), QString::fromUtf8(kPrefix));
    EXPECT_EQ(browsing.ui().组合框_云播接口->currentIndex(), 0);
}

} // namespace
} // namespace pianta::test
