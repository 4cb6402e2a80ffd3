// The keyword search against the demo site: the encoded address, the result pages, the messages, the
// Enter key and the ten-step cooldown of the search button.

#include "BrowsingFixture.h"

#include "ListPage.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

using Message = RecordingDesktop::Message;

// sendEvent delivers each key before it returns, so a caller can check the requests on the next
// line. The events go straight to the widget, whether or not it has the keyboard focus.
void PressEnter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

bool SameMessage(const Message& message, const char* title, const char* text, MessageIcon icon) {
    return message.title == title && message.text == text && message.icon == icon;
}

// name becomes part of the test's name, where GoogleTest takes only ASCII letters, digits and
// underscores, and each must be unique in the suite. request starts with a slash, which the test
// relies on.
struct EncodingCase {
    const char* name;
    const char* keyword; // UTF-8
    const char* request;
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

class SearchAddressTest : public testing::TestWithParam<EncodingCase> {};

// Letters and digits are encoded too, though a URL would allow them as they are: "ab 1" gives
// %61%62%20%31. An ideograph gives one group per UTF-8 byte, and blanks at either end are not
// trimmed.
TEST_P(SearchAddressTest, EveryByteOfTheKeywordIsPercentEncoded) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.Search(QString::fromUtf8(GetParam().keyword));
    EXPECT_EQ(browsing.Requests(), std::vector<std::string>{GetParam().request});
    // The base address already ends in a slash, so + 1 steps over the one that request begins
    // with.
    EXPECT_EQ(browsing.state().SearchUrl, browsing.baseUrl() + (GetParam().request + 1));
    EXPECT_EQ(browsing.state().NavMode, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Keywords, SearchAddressTest,
    testing::Values(EncodingCase{"LettersBlankDigit", "ab 1", "/search.php?keyword=%61%62%20%31"},
                    EncodingCase{"ChineseIdeograph", "中", "/search.php?keyword=%E4%B8%AD"},
                    EncodingCase{"BlanksKept", " Mad ", "/search.php?keyword=%20%4D%61%64%20"}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(SearchTest, ShowsTheFirstResultPageAndPagesThroughTheSearch) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    // Taken from the demo site's own data, so the expected counts below follow it when its
    // releases change.
    const int pages = demo::PageCountFor(static_cast<int>(demo::SearchHits("1080").size()));
    ASSERT_GT(pages, 5);
    browsing.Search(QStringLiteral("1080"));

    const std::string first = browsing.baseUrl() + "search.php?keyword=%31%30%38%30";
    EXPECT_EQ(ListCells(ui.超级列表框_默认), DefaultCells(parseDefaultList(FetchDecoded(first), true)));
    EXPECT_TRUE(browsing.desktop().messages.empty());
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.Pane(kPanePages), QString::number(pages));
    // Full pages before the last count 50 each and the plus sign stands for the rest: 6 pages
    // would give "250+".
    EXPECT_EQ(browsing.Pane(kPaneReleases), QString::number((pages - 1) * 50) + QStringLiteral("+"));
    EXPECT_EQ(browsing.PagingButtons(), Paging(false, true));
    EXPECT_FALSE(ui.按钮_搜索->isEnabled());
    EXPECT_EQ(ui.按钮_搜索->text(), QStringLiteral("搜索"));

    ui.按钮_尾页->click();
    EXPECT_EQ(browsing.LastRequest(), "/search.php?keyword=%31%30%38%30&page=" + std::to_string(pages));
    EXPECT_EQ(ui.透明标签_当前页->text(), QString::number(pages));
    EXPECT_EQ(browsing.PagingButtons(), Paging(true, false));
}

TEST(SearchTest, ASearchWithoutResultsSaysSoAndDisablesPaging) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    // The category first enables next and last; otherwise the disabled buttons after the search
    // could simply be left from the start.
    browsing.ChooseCategory(2);
    ASSERT_EQ(browsing.PagingButtons(), Paging(false, true));
    browsing.Search(QStringLiteral("zzqqxx"));
    ASSERT_EQ(browsing.desktop().messages.size(), 1u);
    EXPECT_TRUE(SameMessage(browsing.desktop().messages[0], "提示", "没有相关内容", MessageIcon::None));
    EXPECT_EQ(browsing.ui().超级列表框_默认->topLevelItemCount(), 0);
    EXPECT_EQ(browsing.PagingButtons(), Paging(false, false));
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.Pane(kPaneReleases), QStringLiteral("0"));
    EXPECT_EQ(browsing.Pane(kPanePages), QStringLiteral("1"));
    EXPECT_EQ(browsing.ui().透明标签_当前页->text(), QStringLiteral("1"));
    EXPECT_FALSE(browsing.ui().按钮_搜索->isEnabled()) << "the cooldown starts after an empty result too";
}

TEST(SearchTest, AnEmptyKeywordIsReportedAndChangesNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    // Going to page 2 gives the test something to lose: the click at the end must ask for page 3,
    // so neither the listing nor its page number may be reset by the empty search.
    browsing.ui().按钮_下一页->click();
    const std::array<bool, 4> buttons = browsing.PagingButtons();
    const std::size_t requests = browsing.Requests().size();
    browsing.Search(QString());
    ASSERT_EQ(browsing.desktop().messages.size(), 1u);
    EXPECT_TRUE(
        SameMessage(browsing.desktop().messages[0], "提示", "请输入关键字再点击搜索", MessageIcon::None));
    EXPECT_EQ(browsing.Requests().size(), requests);
    EXPECT_EQ(browsing.state().NavMode, 1);
    EXPECT_EQ(browsing.PagingButtons(), buttons);
    EXPECT_TRUE(browsing.ui().按钮_搜索->isEnabled()) << "no cooldown without a search";
    browsing.ui().按钮_下一页->click();
    EXPECT_EQ(browsing.LastRequest(), "/index.php?sort_id=3&page=3") << "paging still follows the category";
}

TEST(SearchTest, EnterSearchesOnlyWhileTheButtonIsEnabled) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    ui.编辑框_搜索->setText(QStringLiteral("Mad"));
    PressEnter(ui.编辑框_搜索);
    EXPECT_EQ(browsing.Requests(), std::vector<std::string>{"/search.php?keyword=%4D%61%64"});
    ASSERT_FALSE(ui.按钮_搜索->isEnabled());
    PressEnter(ui.编辑框_搜索);
    EXPECT_EQ(browsing.Requests().size(), 1u) << "Enter searched during the cooldown";
    ASSERT_TRUE(browsing.WaitForSearchButton());
    PressEnter(ui.编辑框_搜索);
    EXPECT_EQ(browsing.Requests().size(), 2u);
}

TEST(SearchCooldownTest, CountsDownOnTheButtonThenGivesItBack) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    QPushButton* button = browsing.ui().按钮_搜索;
    browsing.Search(QStringLiteral("Mad"));
    std::vector<QString> seen{button->text()};
    // The polling may miss a caption that changes quickly, so the checks below ask for falling
    // numbers and not for all ten. The caption is recorded before the enabled check, which makes
    // the last entry the one shown when the button comes back.
    ASSERT_TRUE(WaitUntil([&] {
        if (button->text() != seen.back()) seen.push_back(button->text());
        return button->isEnabled();
    }));
    EXPECT_EQ(button->text(), QStringLiteral("搜索"));
    // "搜索" first, then captions from 搜索(9) down to 搜索(0), each at most once and in that order.
    int last = 10;
    // Skips the first and last entries, which are the plain caption without a number.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        SCOPED_TRACE(seen[i].toStdString());
        ASSERT_TRUE(seen[i].startsWith(QStringLiteral("搜索(")) && seen[i].endsWith(QLatin1Char(')')));
        // For "搜索(9)", 5 characters long, this takes 5 - 4 = 1 character from index 3: "9".
        const int n = seen[i].mid(3, seen[i].size() - 4).toInt();
        // Strictly less, so a repeated number fails as well as a rising one.
        EXPECT_LT(n, last);
        last = n;
    }
    EXPECT_EQ(seen.front(), QStringLiteral("搜索"));
}

TEST(SearchTest, ACategoryCooldownGoesOnDuringASearch) {
    BrowsingOptions options;
    options.step = std::chrono::seconds(30); // no countdown ends by itself during this test
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(0);
    browsing.Search(QStringLiteral("Mad"));
    EXPECT_FALSE(browsing.ui().组合框_分类->isEnabled());
    EXPECT_FALSE(browsing.ui().标签_分类限时->isHidden());
    // Still the first caption, since no 30-second step has passed; a search that restarted or
    // ended the category's countdown could not hide behind a tick.
    EXPECT_EQ(browsing.ui().标签_分类限时->text(), QStringLiteral("选择限时(5)"));
    // Paging stays usable during both cooldowns.
    browsing.ui().按钮_下一页->click();
    // The next page belongs to the search, the listing loaded last, although the category's
    // countdown is still running.
    EXPECT_EQ(browsing.LastRequest(), "/search.php?keyword=%4D%61%64&page=2");
}

} // namespace
} // namespace pianta::test
