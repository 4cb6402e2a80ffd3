// List pages from the cache: a page seen a short while ago shows again without a request, with its age
// in the status bar; F5 and 刷新 fetch anew; 清除缓存 empties the cache. The next page of a listing is
// fetched ahead, so that 下一页 shows without a request, and leaving the listing drops it.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include <QLabel>

#include <httplib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kFirstPage = "/index.php?sort_id=3"; // category entry 2, 欧美电影
constexpr const char* kSecondPage = "/index.php?sort_id=3&page=2";
constexpr const char* kThirdPage = "/index.php?sort_id=3&page=3";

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

TEST(PageCacheTest, ARevisitShowsFromTheCacheWithItsAgeAndF5OrRefreshFetchAnew) {
    ShiftedClock clock;
    Browsing browsing(remembering(false, clock));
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

TEST(PageCacheTest, NextPageShowsFromThePageFetchedAheadAndOnlyWhenPrefetchIsOn) {
    for (const bool prefetch : {true, false}) {
        SCOPED_TRACE(prefetch ? "prefetch on" : "prefetch off");
        Browsing browsing(remembering(prefetch));
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        if (prefetch) {
            ASSERT_EVENTUALLY(count(browsing.requests(), kSecondPage) == 1);
        }
        browsing.click(names::kNextPageButton);
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("2"));
        EXPECT_EQ(count(browsing.requests(), kSecondPage), 1u);
        // Fetched ahead, the page came from the cache; otherwise by the click.
        EXPECT_EQ(browsing.pane(StatusBar::LoadState),
                  prefetch ? QStringLiteral("缓存于 刚刚") : QStringLiteral("完成"));
        if (prefetch) {
            // The page after it is on its way in turn.
            EXPECT_EVENTUALLY(count(browsing.requests(), kThirdPage) == 1);
        } else {
            EXPECT_EQ(browsing.requests(), (std::vector<std::string>{kFirstPage, kSecondPage}));
            EXPECT_EQ(browsing.controller().prefetchedAddress(), "");
        }
        // Read last: the test's own request for the page would count among the program's.
        EXPECT_EQ(listCells(browsing.defaultList()),
                  expectedCells(fetchDecoded(browsing.baseUrl() + "index.php?sort_id=3&page=2"),
                                ReleaseView::Split, true));
    }
}

// Between the program and the demo site: passes each request on, but holds those for one target until
// released.
class HoldingSite {
  public:
    HoldingSite(std::string demoBase, std::string held)
        : demoBase_(std::move(demoBase)), held_(std::move(held)) {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            if (request.target == held_) {
                std::unique_lock lock(mutex_);
                ++heldCount_;
                released_.wait(lock, [this] { return release_; });
            }
            httplib::Client demo(demoBase_.substr(0, demoBase_.size() - 1));
            const httplib::Result passed = demo.Get(request.target);
            if (!passed) return;
            response.status = passed->status;
            response.set_content(passed->body, passed->get_header_value("Content-Type"));
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~HoldingSite() {
        release();
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int heldCount() {
        const std::lock_guard lock(mutex_);
        return heldCount_;
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

  private:
    std::string demoBase_;
    std::string held_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    int heldCount_ = 0;
    bool release_ = false;
};

TEST(PageCacheTest, LeavingTheListingDropsThePageOnItsWay) {
    demo::DemoSite demoSite;
    ASSERT_TRUE(demoSite.Start());
    HoldingSite holding(demoSite.BaseUrl(), kSecondPage);
    BrowsingOptions options = remembering(true);
    options.siteBaseUrl = holding.baseUrl();
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    ASSERT_EVENTUALLY(holding.heldCount() == 1);
    EXPECT_EQ(browsing.controller().prefetchedAddress(), holding.baseUrl() + "index.php?sort_id=3&page=2");

    ASSERT_TRUE(browsing.waitForCategoryBox());
    browsing.chooseCategory(3);
    EXPECT_NE(browsing.controller().prefetchedAddress(), holding.baseUrl() + "index.php?sort_id=3&page=2");
    // The held page now comes, to nobody: it is neither shown nor kept.
    holding.release();
    revisit(browsing);
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("缓存于 刚刚"));
    EXPECT_EVENTUALLY(holding.heldCount() == 2);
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

TEST(PageCacheTest, OnlyAListingThatWasFetchedStartsItsCooldown) {
    BrowsingOptions options = remembering(false);
    // Cooldowns of a second or two, so that one started as a load ends is still running when looked at.
    options.step = 200ms;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    BrowseController& controller = browsing.controller();
    const struct {
        const char* name;
        std::function<void()> choose;
        std::function<bool()> cooling;
        std::function<bool()> waitForIt;
    } kinds[] = {
        {"category", [&] { browsing.chooseCategory(2); },
         [&] { return controller.categoryCooldown().has_value(); },
         [&] { return browsing.waitForCategoryBox(); }},
        {"search", [&] { browsing.search(QStringLiteral("max")); },
         [&] { return controller.searchCooldown().has_value(); },
         [&] { return browsing.waitForSearchButton(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        kind.choose();
        EXPECT_TRUE(kind.cooling()) << "fetched from the site";
        ASSERT_TRUE(kind.waitForIt());
        kind.choose();
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("缓存于 刚刚"));
        EXPECT_FALSE(kind.cooling()) << "a page from the cache started the cooldown";
    }
}

TEST(PageCacheTest, EveryLoadShowsItsOwnTimeAfterPagingAndFromTheCache) {
    BrowsingOptions options = remembering(false);
    // Each response of the site takes this long; a page from the cache takes a small part of it.
    options.site.delayMs = 1000;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    const auto seconds = [&] { return browsing.pane(StatusBar::Elapsed).chopped(1).toDouble(); };
    browsing.chooseCategory(2);
    EXPECT_GE(seconds(), 1.0);
    browsing.click(names::kNextPageButton);
    EXPECT_GE(seconds(), 1.0) << "page 2 was fetched";
    browsing.click(names::kFirstPageButton);
    ASSERT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("缓存于 刚刚"));
    EXPECT_LT(seconds(), 1.0) << "the page from the cache shows the time of a fetch";
}

} // namespace
} // namespace pianta::test
