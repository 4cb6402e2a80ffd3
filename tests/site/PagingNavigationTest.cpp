// The four paging buttons over a listing of 37 pages: the address of each page, the page label and the
// buttons' enable rules after each click.

#include "BrowsingFixture.h"

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

struct Click {
    const char* button;  // objectName
    const char* request; // asked of the site
    const char* label;   // the page label afterwards
    std::array<bool, 4> buttons;
};

TEST(PagingTest, WalksACategoryWithTheButtonsEnabledByTheRules) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    browsing.ChooseCategory(2); // 欧美电影: 37 pages
    ASSERT_EQ(browsing.PagingButtons(), Paging(false, true));
    // Paging keeps the counts and the time of the listing's first load.
    const QString releases = browsing.Pane(kPaneReleases), pages = browsing.Pane(kPanePages),
                  elapsed = browsing.Pane(kPaneElapsed);

    const Click clicks[] = {
        {"按钮_下一页", "/index.php?sort_id=3&page=2", "2", Paging(true, true)},
        {"按钮_尾页", "/index.php?sort_id=3&page=37", "37", Paging(true, false)},
        // Previous never disables last/next; next never disables first/previous.
        {"按钮_上一页", "/index.php?sort_id=3&page=36", "36", Paging(true, true)},
        {"按钮_下一页", "/index.php?sort_id=3&page=37", "37", Paging(true, false)},
        {"按钮_首页", "/index.php?sort_id=3", "1", Paging(false, true)},
        {"按钮_下一页", "/index.php?sort_id=3&page=2", "2", Paging(true, true)},
        {"按钮_上一页", "/index.php?sort_id=3&page=1", "1", Paging(false, true)},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::string(click.button) + " " + click.request);
        auto* button = browsing.app().Find<QPushButton>(click.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_EQ(browsing.LastRequest(), click.request);
        EXPECT_EQ(ui.透明标签_当前页->text(), QString::fromUtf8(click.label));
        EXPECT_EQ(browsing.state().CurrentPageText, click.label);
        EXPECT_EQ(browsing.PagingButtons(), click.buttons);
        EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
        EXPECT_EQ(browsing.Pane(kPaneReleases), releases);
        EXPECT_EQ(browsing.Pane(kPanePages), pages);
        EXPECT_EQ(browsing.Pane(kPaneElapsed), elapsed);
    }
    // The rows are those of the page on show.
    const ParsedList page1 =
        parseDefaultList(FetchDecoded(browsing.baseUrl() + "index.php?sort_id=3&page=1"), true);
    EXPECT_EQ(ListCells(ui.超级列表框_默认), DefaultCells(page1));
}

TEST(PagingTest, TheNewestReleasesPageWithAnAmpersandAfterTheQuestionMark) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(11);
    browsing.ui().按钮_下一页->click();
    EXPECT_EQ(browsing.LastRequest(), "/index.php?&page=2");
    EXPECT_EQ(browsing.ui().透明标签_当前页->text(), QStringLiteral("2"));
}

TEST(PagingTest, FirstPageReadsTheCategoryBoxAgain) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    browsing.ui().按钮_下一页->click();
    // A selection the program makes loads nothing, but the first-page button takes it.
    browsing.ui().组合框_分类->setCurrentIndex(0);
    browsing.ui().按钮_首页->click();
    EXPECT_EQ(browsing.LastRequest(), "/index.php?sort_id=1");
    EXPECT_EQ(browsing.state().CategoryUrl, browsing.baseUrl() + "index.php?sort_id=1");
}

} // namespace
} // namespace pianta::test
