// Choosing a category against the demo site: the address asked for, the rows shown, the status bar,
// the paging buttons and the five-step cooldown of the category box.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include "Catalogue.h"
#include "gui/preview/PreviewWindow.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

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

int allReleases() {
    int total = 0;
    for (const demo::CategoryInfo& category : demo::Categories())
        total += category.releases;
    return total;
}

class CategoryChoiceTest : public testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryChoiceTest, LoadsTheFirstPageAndLocksTheBox) {
    const CategoryCase& c = GetParam();
    BrowsingOptions options;
    // Steps long enough that the cooldown's first caption is still up when it is read.
    options.step = std::chrono::milliseconds(200);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    const std::string address = browsing.baseUrl() + c.path;
    const int pages = demo::PageCountFor(c.releases);

    browsing.chooseCategory(c.entry);
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    auto* label = browsing.app().find<QLabel>(names::kCategoryCooldownLabel);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("选择限时(5)"));

    EXPECT_EQ(browsing.requests(), std::vector<std::string>{std::string("/") + c.path});
    EXPECT_EQ(browsing.controller().listing().kind, ListingKind::Category);
    EXPECT_EQ(browsing.controller().listing().firstPage, address);
    // Every release of the page, written as the parser forms it (translation ticked).
    const Cells expected = expectedCells(fetchDecoded(address), ReleaseView::Split, true);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(listCells(browsing.defaultList()), expected);

    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("列表载入提示"));
    EXPECT_TRUE(browsing.pane(StatusBar::Elapsed).endsWith(QStringLiteral("秒")));
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
    EXPECT_EQ(browsing.pane(StatusBar::Pages), QString::number(pages));
    if (pages > 1) {
        EXPECT_EQ(browsing.pane(StatusBar::Releases),
                  QString::number((pages - 1) * 50) + QStringLiteral("+"));
        EXPECT_EQ(browsing.pagingButtons(), paging(false, true));
    } else {
        // Without a pager the count is the rows the parser found, and there is nothing to page.
        EXPECT_EQ(browsing.pane(StatusBar::Releases), QString::number(expected.size()));
        EXPECT_EQ(browsing.pagingButtons(), paging(false, false));
    }

    EXPECT_TRUE(browsing.waitForCategoryBox());
    EXPECT_EQ(box->currentIndex(), c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryChoiceTest,
    testing::Values(CategoryCase{"RiHanDianYing", 3, "index.php?sort_id=8", 15 * 50 + 25},
                    CategoryCase{"OuMeiDianYing", 2, "index.php?sort_id=3", 36 * 50 + 41},
                    CategoryCase{"OnePageNoPager", 9, "index.php?sort_id=10", 23},
                    CategoryCase{"ZuiXinGengXin", 11, "index.php?", allReleases()}),
    [](const testing::TestParamInfo<CategoryCase>& info) { return info.param.name; });

TEST(CategoryCooldownTest, CountsDownOnItsLabelThenFreesTheBox) {
    BrowsingOptions options;
    options.step = std::chrono::milliseconds(60);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    auto* label = browsing.app().find<QLabel>(names::kCategoryCooldownLabel);
    browsing.chooseCategory(0);
    // Every caption the label takes, in falling order, the box locked until the label goes.
    std::vector<QString> seen{label->text()};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (label->text() != seen.back()) seen.push_back(label->text());
            if (!label->isHidden()) {
                EXPECT_FALSE(box->isEnabled());
            }
            return label->isHidden();
        },
        10000));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(seen, (std::vector<QString>{"选择限时(5)", "选择限时(4)", "选择限时(3)", "选择限时(2)",
                                          "选择限时(1)"}))
        << "the label goes at the last step";
}

TEST(CategorySelectionTest, ASelectionMadeByTheProgramLoadsNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.app().find<QComboBox>(names::kCategoryBox)->setCurrentIndex(4);
    QTest::qWait(50);
    EXPECT_TRUE(browsing.requests().empty());
    EXPECT_FALSE(browsing.controller().listing().kind.has_value());
}

TEST(CategorySelectionTest, ClosesTheOpenPreviewWindow) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.app().preview().open(QStringLiteral("x"));
    browsing.chooseCategory(1);
    EXPECT_FALSE(browsing.app().preview().isOpen());
}

} // namespace
} // namespace pianta::test
