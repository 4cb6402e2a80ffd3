// List pages from the cache in the window, over HTTP against the demo site, end to end: a page seen a
// short while ago shows again without a request, with its age in the status bar; F5 and 刷新 fetch anew;
// 清除缓存 empties the cache, and forgets the detail pages read this session. The rules of the cache and
// of the page fetched ahead are the browse controller's (tests/browse).

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kFirstPage = "/index.php?sort_id=3"; // category entry 2, 欧美电影

// A store whose clock runs minutes ahead of the system's as the test says.
struct ShiftedClock {
    std::shared_ptr<std::atomic<int>> minutes = std::make_shared<std::atomic<int>>(0);
    StoreClock clock() const {
        return [minutes = minutes] {
            return std::chrono::system_clock::now() + std::chrono::minutes(minutes->load());
        };
    }
};

BrowsingOptions remembering(bool prefetch, const ShiftedClock& clock = {}) {
    BrowsingOptions options;
    options.store = true;
    options.storeClock = clock.clock();
    options.config += std::string("[更多设置]\r\n预取下一页=") + (prefetch ? "开" : "关") + "\r\n";
    return options;
}

std::size_t count(const std::vector<std::string>& requests, const std::string& target) {
    return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), target));
}

void revisit(Browsing& browsing) {
    ASSERT_TRUE(browsing.waitForCategoryBox());
    browsing.chooseCategory(2);
}

TEST(PageCacheTest, ARevisitShowsFromTheCacheOverHttpWithItsAgeAndF5OrRefreshFetchAnew) {
    ShiftedClock clock;
    BrowsingOptions options = remembering(false, clock);
    options.overHttp = true;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ASSERT_EQ(browsing.requests(), std::vector<std::string>{kFirstPage});
    const Cells rows = listCells(browsing.defaultList());

    const struct {
        const char* name;
        int minutesLater;
        std::function<void()> act;
        std::size_t requests; // of the first page, so far
        const char* pane;
    } steps[] = {
        {"a revisit within the time", 3, [&] { revisit(browsing); }, 1, "缓存于 3 分钟前"},
        {"F5", 0, [&] { browsing.pressF5(); }, 2, "完成"},
        {"a revisit just after", 0, [&] { revisit(browsing); }, 2, "缓存于 刚刚"},
        {"刷新", 0, [&] { browsing.click(names::kRefreshButton); }, 3, "完成"},
        {"a revisit past the time (10 minutes)", 11, [&] { revisit(browsing); }, 4, "完成"},
        {"a revisit after 清除缓存", 0,
         [&] {
             ProgramHarness& app = browsing.app();
             app.click(names::kSettingsButton);
             app.click(names::kClearCacheButton);
             EXPECT_EQ(app.find<QLabel>(names::kSettingsMessage)->text(),
                       QStringLiteral("已清除缓存（页面、详细页和海报）"));
             app.click(names::kCloseSettingsButton);
             revisit(browsing);
         },
         5, "完成"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        *clock.minutes += step.minutesLater;
        step.act();
        EXPECT_EQ(count(browsing.requests(), kFirstPage), step.requests);
        EXPECT_EQ(browsing.requests().size(), step.requests) << "a request for another page";
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QString::fromUtf8(step.pane));
        EXPECT_EQ(listCells(browsing.defaultList()), rows);
    }
}

TEST(PageCacheTest, ClearingTheCacheForgetsTheDetailPagesReadThisSession) {
    Browsing browsing(remembering(false));
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    const std::string detail = "/" + browsing.model().release(0).link;
    const auto rightClick = [&] {
        rightClickRow(browsing.defaultList(), 0);
        ASSERT_TRUE(browsing.waitForLoad());
        browsing.app().find<QWidget>(names::kReleaseMenu)->hide();
    };
    rightClick();
    rightClick();
    EXPECT_EQ(count(browsing.requests(), detail), 1u) << "read once in the session";
    ProgramHarness& app = browsing.app();
    app.click(names::kSettingsButton);
    app.click(names::kClearCacheButton);
    app.click(names::kCloseSettingsButton);
    rightClick();
    EXPECT_EQ(count(browsing.requests(), detail), 2u) << "the cleared cache still answered";
}

} // namespace
} // namespace pianta::test
