// A second load started from the events a running load processes is refused, so the running load
// finishes undisturbed; a rebuild of the shown list asked for meanwhile runs right after it.

#include "BrowsingFixture.h"

#include "results/LoadGuard.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace pianta::test {
namespace {

// Runs action once, from the events processed between two rows of the running list write.
class DuringRowWrites {
  public:
    DuringRowWrites(QTreeWidget* list, std::function<void()> action) {
        // A zero interval makes the timer fire whenever the event loop is given a turn, which a
        // running load does between rows.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, list, action = std::move(action)] {
            // Ticks before the load, after it, or with fewer than two rows in the list are passed
            // over: at one row nothing happens, at two the action runs.
            if (done_ || !LoadRunning() || list->topLevelItemCount() < 2) return;
            // Set before the call, because the action may process events itself and a further tick
            // would then run it again.
            done_ = true;
            action();
        });
        timer_.start();
    }
    // Tests assert this, since without the interruption their other checks would pass without
    // proving anything.
    bool Ran() const { return done_; }

  private:
    QTimer timer_;
    bool done_ = false;
};

// Counts by prefix, so "/index.php?sort_id=3" also matches "/index.php?sort_id=3&page=37".
std::size_t CountRequests(const std::vector<std::string>& log, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
}

struct RefusedCase {
    const char* name;
    std::function<void(Browsing&)> interrupt; // what the user does in the middle of the write
    const char* refusedRequest;               // a request that must not have been made
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedLoadTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLoadTest, TheRunningCategoryLoadFinishesUndisturbed) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    // Armed before the choice because the load runs inside ChooseCategory; when that returns the
    // interruption has happened or never will, so no wait is needed.
    DuringRowWrites interrupt(list, [&] { GetParam().interrupt(browsing); });
    browsing.ChooseCategory(2);
    ASSERT_TRUE(interrupt.Ran());

    // Copied before FetchDecoded below asks the site for the same address again.
    const std::vector<std::string> log = browsing.Requests();
    EXPECT_EQ(CountRequests(log, GetParam().refusedRequest), 0u);
    EXPECT_EQ(log.front(), "/index.php?sort_id=3");
    EXPECT_EQ(ListCells(list),
              DefaultCells(parseDefaultList(FetchDecoded(browsing.baseUrl() + "index.php?sort_id=3"), true)));
    // The interrupting category case has moved the box to 5, so the refusal must also put the
    // index back to 2.
    EXPECT_EQ(browsing.ui().组合框_分类->currentIndex(), 2) << "the box shows the category on show";
    EXPECT_EQ(browsing.state().NavMode, 1);
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_FALSE(browsing.ui().菜单->isVisible());
    EXPECT_FALSE(LoadRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, RefusedLoadTest,
    testing::Values(RefusedCase{"AnotherCategory",
                                [](Browsing& b) {
                                    // Done by hand rather than through ChooseCategory, which would
                                    // record a failure and stop if the box were locked at this
                                    // moment.
                                    b.ui().组合框_分类->setCurrentIndex(5);
                                    emit b.ui().组合框_分类->activated(5);
                                },
                                "/index.php?sort_id=9"},
                    RefusedCase{"ASearch",
                                [](Browsing& b) {
                                    b.ui().编辑框_搜索->setText(QStringLiteral("Mad"));
                                    b.ui().按钮_搜索->click();
                                },
                                "/search.php"},
                    RefusedCase{"ARightClick", [](Browsing& b) { RightClickRow(b.ui().超级列表框_默认, 0); },
                                "/show.php"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(RefusedPagingTest, AClickDuringAPageLoadIsRefused) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    // Created after the category load has finished, so it can only strike during the page load
    // started below.
    DuringRowWrites interrupt(list, [&] {
        // The button must be enabled, or click() would do nothing and the test would not show that
        // the load itself is refused.
        ASSERT_TRUE(browsing.ui().按钮_尾页->isEnabled());
        browsing.ui().按钮_尾页->click();
    });
    browsing.ui().按钮_下一页->click();
    ASSERT_TRUE(interrupt.Ran());
    // The category has 36 * 50 + 41 = 1841 releases, so its last page is 37, and that is the page
    // the refused click would have requested.
    EXPECT_EQ(CountRequests(browsing.Requests(), "/index.php?sort_id=3&page=37"), 0u);
    EXPECT_EQ(browsing.ui().透明标签_当前页->text(), QStringLiteral("2"));
    // Page 2 of 37 has pages on both sides, so both pairs are enabled.
    EXPECT_EQ(browsing.PagingButtons(), Paging(true, true));
}

TEST(PostponedRebuildTest, TickingTranslationMidWriteRewritesTheListOnceAfterIt) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    QTreeWidget* list = browsing.ui().超级列表框_默认;
    // Translation starts ticked, so the single click turns it off and the expected rows are parsed
    // with translate false.
    ASSERT_TRUE(browsing.ui().选择框_翻译->isChecked());
    DuringRowWrites interrupt(list, [&] { browsing.ui().选择框_翻译->click(); });
    browsing.ChooseCategory(2);
    ASSERT_TRUE(interrupt.Ran());
    ASSERT_FALSE(browsing.ui().选择框_翻译->isChecked());
    // One request in all means the rebuild used the page already loaded. It is checked before
    // FetchDecoded adds a request.
    EXPECT_EQ(browsing.Requests().size(), 1u) << "the rebuild downloaded the page again";
    // Every row in the final state, each once: the rebuild ran after the write, not inside it.
    const std::string page = FetchDecoded(browsing.baseUrl() + "index.php?sort_id=3");
    // Comparing the whole list catches rows written twice as well as translated rows left from
    // before the click.
    EXPECT_EQ(ListCells(list), DefaultCells(parseDefaultList(page, false)));
    EXPECT_FALSE(LoadRunning());
}

} // namespace
} // namespace pianta::test
