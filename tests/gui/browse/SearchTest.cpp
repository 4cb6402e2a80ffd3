// The keyword search in the window: over HTTP against the demo site, end to end (the encoded address,
// the result pages, paging through them); a notice for an empty keyword; Enter searching only while the
// button is free; the button counting its cooldown down on the test's clock. The rules of the search are
// the browse controller's (tests/browse).

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include "ListPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;
using Shown = RecordingDesktop::Shown;

TEST(SearchTest, ShowsTheFirstResultPageOverHttpAndPagesThroughTheSearch) {
    BrowsingOptions options;
    options.overHttp = true;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    const int pages = demo::PageCountFor(static_cast<int>(demo::SearchHits("1080").size()));
    ASSERT_GT(pages, 5);
    browsing.search(QStringLiteral(" 1080 "));

    EXPECT_EQ(browsing.requests(), std::vector<std::string>{"/search.php?keyword=%31%30%38%30"});
    EXPECT_EQ(listCells(browsing.defaultList()),
              expectedCells(browsing.pageText("search.php?keyword=%31%30%38%30"), ReleaseView::Split, true));
    EXPECT_TRUE(browsing.desktop().messages.empty());
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.pane(StatusBar::Pages), QString::number(pages));
    EXPECT_EQ(browsing.pane(StatusBar::Releases), QString::number((pages - 1) * 50) + QStringLiteral("+"));
    EXPECT_EQ(browsing.pagingButtons(), paging(false, true));
    auto* button = browsing.app().find<QPushButton>(names::kSearchButton);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("搜索"));

    browsing.click(names::kLastPageButton);
    EXPECT_EQ(browsing.lastRequest(), "/search.php?keyword=%31%30%38%30&page=" + std::to_string(pages));
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QString::number(pages));
    EXPECT_EQ(browsing.pagingButtons(), paging(true, false));
}

TEST(SearchTest, AnEmptyKeywordIsToldInANoticeAndAsksForNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.search(QStringLiteral("\u3000 \u3000"));
    EXPECT_EQ(browsing.desktop().messages,
              (std::vector<Shown>{{"提示", "请输入关键字再点击搜索", MessageIcon::None}}));
    EXPECT_TRUE(browsing.requests().empty());
    EXPECT_TRUE(browsing.app().find<QWidget>(names::kSearchButton)->isEnabled())
        << "no cooldown without a search";
}

TEST(SearchTest, EnterSearchesOnlyWhileTheButtonIsFree) {
    FakeClock clock;
    BrowsingOptions options;
    options.clock = &clock;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    auto* edit = browsing.app().find<QLineEdit>(names::kSearchEdit);
    QTest::keyClicks(edit, QStringLiteral("Mad"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests(), std::vector<std::string>{"/search.php?keyword=%4D%61%64"});
    ASSERT_FALSE(browsing.app().find<QWidget>(names::kSearchButton)->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(browsing.app().program().loading()) << "Enter searched during the cooldown";
    ASSERT_TRUE(browsing.waitForSearchButton());
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests().size(), 2u);
}

TEST(SearchCooldownTest, CountsDownOnTheButtonThenGivesItBack) {
    FakeClock clock;
    BrowsingOptions options;
    options.clock = &clock;
    options.step = 1s;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    auto* button = browsing.app().find<QPushButton>(names::kSearchButton);
    browsing.search(QStringLiteral("Mad"));
    // "搜索" during the first step, then 搜索(9) down to 搜索(1); the button is back at the last step.
    for (const char* caption : {"搜索", "搜索(9)", "搜索(8)", "搜索(7)", "搜索(6)", "搜索(5)", "搜索(4)",
                                "搜索(3)", "搜索(2)", "搜索(1)"}) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(button->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(button->isEnabled());
        clock.advance(1s);
    }
    EXPECT_EQ(button->text(), QStringLiteral("搜索"));
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
} // namespace pianta::test
