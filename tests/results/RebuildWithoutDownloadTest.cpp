// The list on show is rebuilt from the page already held, without a new download: when translation is
// ticked, and when a saved display mode shows the other list.

#include "BrowsingFixture.h"

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

void Choose(QComboBox* box, int entry) {
    box->setCurrentIndex(entry);
    emit box->activated(entry);
}

TEST(RebuildWithoutDownloadTest, TickingTranslationRewritesTheTagsOfThePageOnShow) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    ASSERT_EQ(list->topLevelItemCount(), 50);
    const std::vector<std::vector<std::string>> translated = ListCells(list);
    const std::size_t requests = browsing.Requests().size();

    browsing.ui().选择框_翻译->click(); // off
    EXPECT_EQ(ListCells(list), DefaultCells(parseDefaultList(browsing.state().PageHtml, false)));
    EXPECT_NE(ListCells(list), translated);
    browsing.ui().选择框_翻译->click(); // on again
    EXPECT_EQ(ListCells(list), translated);
    EXPECT_EQ(browsing.Requests().size(), requests);
}

TEST(RebuildWithoutDownloadTest, ASavedDisplayModeShowsTheOtherListFromTheSamePage) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    ASSERT_EQ(browsing.ui().超级列表框_默认->topLevelItemCount(), 50);
    const std::size_t requests = browsing.Requests().size();

    MainControls& ui = browsing.ui();
    ui.超级按钮_设置->click();
    Choose(ui.组合框_显示模式, 1);
    ui.按钮_保存设置->click();
    ui.超级按钮_关闭设置->click();
    EXPECT_FALSE(ui.超级列表框_普通->isHidden());
    EXPECT_EQ(ListCells(ui.超级列表框_普通), NormalCells(parseNormalList(browsing.state().PageHtml, true)));
    EXPECT_EQ(browsing.Requests().size(), requests);
}

} // namespace
} // namespace pianta::test
