// The keyword search against the demo site: the encoded address, the result pages, the messages, the
// Enter key and the ten-step cooldown of the search button.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include "ListPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

using Shown = RecordingDesktop::Shown;

struct EncodingCase {
    const char* name;
    const char* keyword; // UTF-8
    const char* request;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

class SearchAddressTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(SearchAddressTest, EveryByteOfTheKeywordIsPercentEncoded) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.search(QString::fromUtf8(GetParam().keyword));
    EXPECT_EQ(browsing.requests(), std::vector<std::string>{GetParam().request});
    EXPECT_EQ(browsing.controller().listing().firstPage, browsing.baseUrl() + (GetParam().request + 1));
    EXPECT_EQ(browsing.controller().listing().kind, ListingKind::Search);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, SearchAddressTest,
    testing::Values(EncodingCase{"LettersBlankDigit", "ab 1", "/search.php?keyword=%61%62%20%31"},
                    EncodingCase{"ChineseIdeograph", "中", "/search.php?keyword=%E4%B8%AD"},
                    EncodingCase{"BlanksAroundLeftOut", " Mad ", "/search.php?keyword=%4D%61%64"},
                    EncodingCase{"FullWidthBlanksAroundLeftOut", "\u3000英雄 \u3000",
                                 "/search.php?keyword=%E8%8B%B1%E9%9B%84"},
                    EncodingCase{"BlanksInsideKept", " a b ", "/search.php?keyword=%61%20%62"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(SearchTest, ShowsTheFirstResultPageAndPagesThroughTheSearch) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    const int pages = demo::PageCountFor(static_cast<int>(demo::SearchHits("1080").size()));
    ASSERT_GT(pages, 5);
    browsing.search(QStringLiteral("1080"));

    const std::string first = browsing.baseUrl() + "search.php?keyword=%31%30%38%30";
    EXPECT_EQ(listCells(browsing.defaultList()),
              expectedCells(fetchDecoded(first), ReleaseView::Split, true));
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

TEST(SearchTest, ASearchWithoutResultsSaysSoAndDisablesPaging) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ASSERT_EQ(browsing.pagingButtons(), paging(false, true));
    browsing.search(QStringLiteral("zzqqxx"));
    EXPECT_EQ(browsing.desktop().messages, (std::vector<Shown>{{"提示", "没有相关内容", MessageIcon::None}}));
    EXPECT_EQ(browsing.model().rowCount(), 0);
    EXPECT_EQ(browsing.pagingButtons(), paging(false, false));
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.pane(StatusBar::Releases), QStringLiteral("0"));
    EXPECT_EQ(browsing.pane(StatusBar::Pages), QStringLiteral("1"));
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
    EXPECT_FALSE(browsing.app().find<QWidget>(names::kSearchButton)->isEnabled())
        << "the cooldown starts after an empty result too";
}

TEST(SearchTest, AnEmptyKeywordIsReportedAndChangesNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    browsing.click(names::kNextPageButton);
    const std::array<bool, 4> buttons = browsing.pagingButtons();
    const std::size_t requests = browsing.requests().size();
    // Nothing, or blanks only (ASCII and full-width).
    for (const QString& keyword : {QString(), QStringLiteral("   "), QStringLiteral("\u3000 \u3000")}) {
        browsing.desktop().clear();
        browsing.search(keyword);
        EXPECT_EQ(browsing.desktop().messages,
                  (std::vector<Shown>{{"提示", "请输入关键字再点击搜索", MessageIcon::None}}));
    }
    EXPECT_EQ(browsing.requests().size(), requests);
    EXPECT_EQ(browsing.controller().listing().kind, ListingKind::Category);
    EXPECT_EQ(browsing.pagingButtons(), buttons);
    EXPECT_TRUE(browsing.app().find<QWidget>(names::kSearchButton)->isEnabled())
        << "no cooldown without a search";
    browsing.click(names::kNextPageButton);
    EXPECT_EQ(browsing.lastRequest(), "/index.php?sort_id=3&page=3") << "paging still follows the category";
}

TEST(SearchTest, EnterSearchesOnlyWhileTheButtonIsEnabled) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    auto* edit = browsing.app().find<QLineEdit>(names::kSearchEdit);
    QTest::keyClicks(edit, QStringLiteral("Mad"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests(), std::vector<std::string>{"/search.php?keyword=%4D%61%64"});
    ASSERT_FALSE(browsing.app().find<QWidget>(names::kSearchButton)->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests().size(), 1u) << "Enter searched during the cooldown";
    ASSERT_TRUE(browsing.waitForSearchButton());
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.requests().size(), 2u);
}

TEST(SearchCooldownTest, CountsDownOnTheButtonThenGivesItBack) {
    BrowsingOptions options;
    options.step = std::chrono::milliseconds(60);
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    auto* button = browsing.app().find<QPushButton>(names::kSearchButton);
    browsing.search(QStringLiteral("Mad"));
    std::vector<QString> seen{button->text()};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (button->text() != seen.back()) seen.push_back(button->text());
            return button->isEnabled();
        },
        10000));
    EXPECT_EQ(button->text(), QStringLiteral("搜索"));
    // "搜索" during the first step, then 搜索(9) down to 搜索(1); the button is back at the last step.
    EXPECT_EQ(seen, (std::vector<QString>{"搜索", "搜索(9)", "搜索(8)", "搜索(7)", "搜索(6)", "搜索(5)",
                                          "搜索(4)", "搜索(3)", "搜索(2)", "搜索(1)", "搜索"}));
}

TEST(SearchTest, ACategoryCooldownGoesOnDuringASearch) {
    BrowsingOptions options;
    options.step = std::chrono::seconds(30); // no countdown ends by itself during this test
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(0);
    browsing.search(QStringLiteral("Mad"));
    EXPECT_FALSE(browsing.app().find<QWidget>(names::kCategoryBox)->isEnabled());
    EXPECT_FALSE(browsing.app().find<QWidget>(names::kCategoryCooldownLabel)->isHidden());
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCategoryCooldownLabel)->text(),
              QStringLiteral("选择限时(5)"));
    // Paging stays usable during both cooldowns.
    browsing.click(names::kNextPageButton);
    EXPECT_EQ(browsing.lastRequest(), "/search.php?keyword=%4D%61%64&page=2");
}

} // namespace
} // namespace pianta::test
