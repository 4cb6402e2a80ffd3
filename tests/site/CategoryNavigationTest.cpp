// Choosing a category against the demo site: the address asked for, the rows shown, the status bar,
// the paging buttons and the five-step cooldown of the category box.

#include "BrowsingFixture.h"

#include "Catalogue.h"
#include "core/site/Categories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace pianta::test {
namespace {

struct CategoryCase {
    const char* name;
    int entry;        // in the category box
    const char* path; // asked of the site
    int releases;     // in the demo site's listing
};

void PrintTo(const CategoryCase& c, std::ostream* out) {
    *out << c.name;
}

int AllReleases() {
    int total = 0;
    for (const demo::CategoryInfo& category : demo::Categories())
        total += category.releases;
    return total;
}

std::string CaseName(const testing::TestParamInfo<CategoryCase>& info) {
    return info.param.name;
}

class CategoryChoiceTest : public testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryChoiceTest, LoadsTheFirstPageAndLocksTheBox) {
    const CategoryCase& c = GetParam();
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    const std::string address = browsing.baseUrl() + c.path;
    const int pages = demo::PageCountFor(c.releases);

    browsing.ChooseCategory(c.entry);

    EXPECT_EQ(browsing.Requests(), std::vector<std::string>{std::string("/") + c.path});
    EXPECT_EQ(browsing.state().NavMode, 1);
    EXPECT_EQ(browsing.state().CategoryUrl, address);
    // Every release of the page, written as the parser forms it (translation ticked).
    const ParsedList expected = parseDefaultList(FetchDecoded(address), true);
    ASSERT_FALSE(expected.rows.empty());
    EXPECT_EQ(ListCells(ui.超级列表框_默认), DefaultCells(expected));
    EXPECT_EQ(browsing.state().RowCountText, expected.rowCountText);

    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.PaneTip(kPaneLoadState), QStringLiteral("列表载入提示"));
    EXPECT_TRUE(browsing.Pane(kPaneElapsed).endsWith(QStringLiteral("秒")));
    EXPECT_EQ(ui.透明标签_当前页->text(), QStringLiteral("1"));
    EXPECT_EQ(browsing.Pane(kPanePages), QString::number(pages));
    if (pages > 1) {
        EXPECT_EQ(browsing.Pane(kPaneReleases), QString::number((pages - 1) * 50) + QStringLiteral("+"));
        EXPECT_EQ(browsing.PagingButtons(), Paging(false, true));
    } else {
        // Without a pager the count is the rows the parser found, and there is nothing to page.
        EXPECT_EQ(browsing.Pane(kPaneReleases), QString::number(expected.rows.size()));
        EXPECT_EQ(browsing.PagingButtons(), Paging(false, false));
    }

    EXPECT_FALSE(ui.组合框_分类->isEnabled());
    EXPECT_FALSE(ui.标签_分类限时->isHidden());
    EXPECT_EQ(ui.标签_分类限时->text(), QStringLiteral("选择限时(5)"));
    EXPECT_TRUE(browsing.WaitForCategoryBox());
    EXPECT_EQ(ui.组合框_分类->currentIndex(), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryChoiceTest,
    testing::Values(CategoryCase{"RiHanDianYing", 3, "index.php?sort_id=8", 15 * 50 + 25},
                    CategoryCase{"OuMeiDianYing", 2, "index.php?sort_id=3", 36 * 50 + 41},
                    CategoryCase{"OnePageNoPager", 9, "index.php?sort_id=10", 23},
                    CategoryCase{"ZuiXinGengXin", 11, "index.php?", AllReleases()}),
    CaseName);

TEST(CategoryCooldownTest, CountsDownOnItsLabelThenFreesTheBox) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    const int workersBefore = browsing.app().program().Workers().WorkerThreadCount();
    browsing.ChooseCategory(0);
    EXPECT_EQ(browsing.app().program().Workers().WorkerThreadCount(), workersBefore + 1);
    // Every caption seen belongs to the countdown, in falling order (the exact steps are the
    // countdown's own test); the box stays locked until the label goes.
    std::vector<QString> seen{ui.标签_分类限时->text()};
    ASSERT_TRUE(WaitUntil([&] {
        if (ui.标签_分类限时->text() != seen.back()) seen.push_back(ui.标签_分类限时->text());
        if (!ui.标签_分类限时->isHidden()) {
            EXPECT_FALSE(ui.组合框_分类->isEnabled());
        }
        return ui.标签_分类限时->isHidden();
    }));
    EXPECT_TRUE(ui.组合框_分类->isEnabled());
    const std::vector<QString> all = {"选择限时(5)", "选择限时(4)", "选择限时(3)",
                                      "选择限时(2)", "选择限时(1)", "选择限时(0)"};
    auto at = all.begin();
    for (const QString& caption : seen) {
        at = std::find(at, all.end(), caption);
        ASSERT_NE(at, all.end()) << caption.toStdString() << " is out of order or not a countdown caption";
    }
    EXPECT_EQ(seen.front(), all.front());
}

TEST(CategorySelectionTest, ASelectionMadeByTheProgramLoadsNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ui().组合框_分类->setCurrentIndex(4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(browsing.Requests().empty());
    EXPECT_EQ(browsing.state().NavMode, 0);
    EXPECT_TRUE(browsing.ui().组合框_分类->isEnabled());
}

TEST(CategorySelectionTest, ClosesTheOpenPreviewWindow) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ui().预览窗口->Open();
    browsing.ChooseCategory(1);
    EXPECT_FALSE(browsing.ui().预览窗口->IsOpen());
}

} // namespace
} // namespace pianta::test
