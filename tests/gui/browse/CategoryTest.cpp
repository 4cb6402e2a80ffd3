// Choosing a category in the window: over HTTP against the demo site, end to end (the address asked
// for, the rows, the status bar, the paging buttons and the box's cooldown label); the label counting
// the cooldown down step by step on the test's clock; a selection made by the program loading nothing;
// the preview closing.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"

#include "Catalogue.h"

#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

TEST(CategoryChoiceTest, LoadsTheFirstPageOverHttpAndLocksTheBox) {
    FakeClock clock;
    BrowsingOptions options;
    options.overHttp = true;
    options.clock = &clock;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    const int pages = demo::PageCountFor(36 * 50 + 41);

    browsing.chooseCategory(2); // 欧美电影
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    auto* label = browsing.app().find<QLabel>(names::kCategoryCooldownLabel);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("选择限时(5)"));

    EXPECT_EQ(browsing.requests(), std::vector<std::string>{"/index.php?sort_id=3"});
    // Every release of the page, written as the parser forms it (translation ticked).
    const Cells expected = expectedCells(browsing.pageText("index.php?sort_id=3"), ReleaseView::Split, true);
    ASSERT_EQ(expected.size(), 50u);
    EXPECT_EQ(listCells(browsing.defaultList()), expected);

    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("列表载入提示"));
    EXPECT_TRUE(browsing.pane(StatusBar::Elapsed).endsWith(QStringLiteral("秒")));
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
    EXPECT_EQ(browsing.pane(StatusBar::Pages), QString::number(pages));
    EXPECT_EQ(browsing.pane(StatusBar::Releases), QString::number((pages - 1) * 50) + QStringLiteral("+"));
    EXPECT_EQ(browsing.pagingButtons(), paging(false, true));

    EXPECT_TRUE(browsing.waitForCategoryBox());
    EXPECT_EQ(box->currentIndex(), 2);
}

TEST(CategoryCooldownTest, CountsDownOnItsLabelThenFreesTheBox) {
    FakeClock clock;
    BrowsingOptions options;
    options.clock = &clock;
    options.step = 1s;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    auto* box = browsing.app().find<QComboBox>(names::kCategoryBox);
    auto* label = browsing.app().find<QLabel>(names::kCategoryCooldownLabel);
    browsing.chooseCategory(0);
    // Every caption the label takes, in falling order, the box locked until the label goes at the last step.
    for (const char* caption : {"选择限时(5)", "选择限时(4)", "选择限时(3)", "选择限时(2)", "选择限时(1)"}) {
        SCOPED_TRACE(caption);
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(box->isEnabled());
        clock.advance(1s);
    }
    EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(box->isEnabled());
}

TEST(CategorySelectionTest, ASelectionMadeByTheProgramLoadsNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.app().find<QComboBox>(names::kCategoryBox)->setCurrentIndex(4);
    QCoreApplication::processEvents();
    EXPECT_FALSE(browsing.app().program().loading()) << "a load started";
    EXPECT_FALSE(browsing.controller().listing().kind.has_value());
    EXPECT_TRUE(browsing.requests().empty());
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
