// A right click on a row against the demo site: the row's detail page is fetched and its links kept,
// then the menu pops up; when there is nothing to go on, nothing happens.

#include "BrowsingFixture.h"

#include "core/parse/DetailLinks.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pianta::test {
namespace {

// Column numbers of the default list. The normal list keeps its link in column 4, so these must
// not be used on it.
constexpr int kYear = 2;
constexpr int kTitle = 3;
constexpr int kDefaultLink = 7;

// The expected links come from running the program's own extractor over a page the test fetches
// itself. Equality therefore checks that the click stored the right page's links, and the prefix
// checks below make sure the extractor found real ones.
TEST(ContextMenuTest, FetchesTheRowsDetailPageThenPopsUpTheMenu) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    ASSERT_GT(list->topLevelItemCount(), 3);
    // The cell holds an address relative to the site, without a leading slash. The request log
    // shows the path with the slash, and the base URL already ends in one.
    const std::string link = list->topLevelItem(3)->text(kDefaultLink).toStdString();

    RightClickRow(list, 3);

    EXPECT_EQ(list->currentItem(), list->topLevelItem(3));
    EXPECT_EQ(browsing.LastRequest(), "/" + link);
    // Fetched only after LastRequest was compared, so the test's own request cannot pass for the
    // program's.
    const std::string page = FetchDecoded(browsing.baseUrl() + link);
    const DetailLinks expected = extractDetailLinks(page, SiteAddresses(browsing.baseUrl()));
    AppState& state = browsing.state();
    EXPECT_EQ(state.DetailPageHtml, page);
    EXPECT_EQ(state.TorrentLink, expected.torrentLink);
    // rfind with start position 0 can match only at the very beginning, so 0 means "starts with".
    // An empty link would give npos and fail.
    EXPECT_EQ(state.TorrentLink.rfind(browsing.baseUrl() + "down.php?hash=", 0), 0u);
    EXPECT_EQ(state.MagnetLink, expected.magnetLink);
    EXPECT_EQ(state.MagnetLink.rfind("magnet:?xt=urn:btih:", 0), 0u);
    EXPECT_EQ(state.MagnetLink.find("&tr="), std::string::npos) << "the trackers stay behind";
    EXPECT_EQ(state.PosterUrl, expected.posterUrl);
    EXPECT_EQ(state.PreviewCaption, list->topLevelItem(3)->text(kTitle).toStdString());
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_TRUE(browsing.Pane(kPaneElapsed).endsWith(QStringLiteral("秒")));
    EXPECT_TRUE(browsing.ui().菜单->isVisible());
    browsing.ui().菜单->hide();
}

// The first row's links have to be filled before the second click; otherwise empty links at the
// end would prove nothing about clearing.
TEST(ContextMenuTest, AFailedFetchEmptiesTheLinksOfTheRowBefore) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    RightClickRow(list, 0);
    ASSERT_FALSE(browsing.state().MagnetLink.empty());
    browsing.ui().菜单->hide();
    // The demo site answers this hash with 404. Only the cell changes, so the click takes the same
    // path as for a real row.
    list->topLevelItem(1)->setText(kDefaultLink, QStringLiteral("show.php?hash=zzzzzzzz"));
    RightClickRow(list, 1);
    EXPECT_EQ(browsing.LastRequest(), "/show.php?hash=zzzzzzzz");
    EXPECT_EQ(browsing.state().TorrentLink, "");
    EXPECT_EQ(browsing.state().MagnetLink, "");
    EXPECT_EQ(browsing.state().PosterUrl, "");
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("载入失败"));
    EXPECT_EQ(browsing.PaneTip(kPaneLoadState), QStringLiteral("HTTP 404"));
    EXPECT_TRUE(browsing.ui().菜单->isVisible()) << "the menu opens after a failed fetch too";
    browsing.ui().菜单->hide();
}

// One combination of the three things that permit a fetch: a selected category, a search text and
// a filled year cell. The menu is expected exactly when the fetch is.
struct RuleCase {
    const char* name;
    bool categorySelected;
    const char* searchText;
    bool yearCellEmpty;
    bool fetches;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class ContextMenuRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(ContextMenuRuleTest, FetchesOnlyWithACategoryASearchTextOrAYear) {
    const RuleCase& c = GetParam();
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    // Even the cases without a category choose one first, because the list needs rows to click.
    // The selection is taken away again afterwards.
    browsing.ChooseCategory(2);
    MainControls& ui = browsing.ui();
    QTreeWidget* list = ui.超级列表框_默认;
    // Index -1 clears the selection. Setting it from code does not emit activated, the signal for
    // a user's choice.
    if (!c.categorySelected) ui.组合框_分类->setCurrentIndex(-1);
    ui.编辑框_搜索->setText(QString::fromUtf8(c.searchText));
    if (c.yearCellEmpty) list->topLevelItem(0)->setText(kYear, QString());
    // Counted after the set-up, so the requests that filled the list are left out. With N requests
    // so far, YearAlone must end at N + 1 and NothingToGoOn at N.
    const std::size_t before = browsing.Requests().size();

    RightClickRow(list, 0);

    EXPECT_EQ(browsing.Requests().size(), before + (c.fetches ? 1 : 0));
    EXPECT_EQ(ui.菜单->isVisible(), c.fetches);
    ui.菜单->hide();
}

// Each of the first four cases has one reason to fetch, and the last has none. The two blanks
// count because the search text is not trimmed. The lambda turns the case name into the test name,
// so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Rule, ContextMenuRuleTest,
                         testing::Values(RuleCase{"CategoryWithoutYear", true, "", true, true},
                                         RuleCase{"SearchTextWithoutYear", false, "Mad", true, true},
                                         RuleCase{"BlanksCountAsSearchText", false, "  ", true, true},
                                         RuleCase{"YearAlone", false, "", false, true},
                                         RuleCase{"NothingToGoOn", false, "", true, false}),
                         [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// With a search text set, the rule for fetching is met, so the missing row is the only reason left
// for nothing to happen. The signal is emitted by hand because RightClickRow needs a row to aim
// at.
TEST(ContextMenuTest, AClickBesideEveryRowDoesNothing) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ui().编辑框_搜索->setText(QStringLiteral("Mad"));
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    ASSERT_EQ(list->topLevelItemCount(), 0);
    emit list->customContextMenuRequested(QPoint(20, 20));
    EXPECT_TRUE(browsing.Requests().empty());
    EXPECT_FALSE(browsing.ui().菜单->isVisible());
}

// Display mode "2" fills the normal list and leaves the default one empty. The detail entry must
// then read the link from the normal list's current row too, which the opened address shows.
TEST(ContextMenuTest, TheNormalListReadsItsOwnLinkColumn) {
    BrowsingOptions options;
    options.config = ConfigWith("2", "1", "https://yunbo.example.com/playm3u8/?url=");
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_普通;
    ASSERT_GT(list->topLevelItemCount(), 0);
    EXPECT_EQ(browsing.ui().超级列表框_默认->topLevelItemCount(), 0);
    const std::string link = list->topLevelItem(0)->text(4).toStdString();
    RightClickRow(list, 0);
    EXPECT_EQ(browsing.LastRequest(), "/" + link);
    EXPECT_FALSE(browsing.state().MagnetLink.empty());
    browsing.ui().菜单_详细信息->trigger();
    EXPECT_EQ(browsing.desktop().opened, std::vector<std::string>{browsing.baseUrl() + link});
    browsing.ui().菜单->hide();
}

} // namespace
} // namespace pianta::test
