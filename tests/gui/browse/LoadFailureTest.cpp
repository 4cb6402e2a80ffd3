// Loads that fail or that a misbehaving site makes hard: "载入失败" with the reason in the pane and its tip
// and the rest of the flow as after an empty page; what each fault of the demo site shows; a load
// slower than the time-out.

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"

#include "support/Fixtures.h"

#include <QLabel>

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A server on 127.0.0.1 that answers every GET with a proper list page and status 500: the rows of an
// error page must not be shown.
class FailingServer {
  public:
    FailingServer() {
        const std::string page = ReadFixture("category-page2.html");
        server_.Get(".*", [page](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(page, "text/html; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from bind on: connections wait in its backlog until the loop accepts them.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FailingServer() {
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The address of a port that nothing listens on any more.
std::string closedPortBaseUrl() {
    demo::DemoSite gone;
    if (!gone.Start()) return {};
    const std::string base = gone.BaseUrl();
    gone.Stop();
    return base;
}

// A site between the program and the demo site: it passes each request on, answers every request with
// a status while told to fail, or is down (its port closed) until brought back on the same port.
class FlakySite {
  public:
    explicit FlakySite(std::string demoBase) : demoBase_(std::move(demoBase)) { up(); }
    ~FlakySite() { down(); }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    void failWith(int status) { failing_ = status; }
    void down() {
        if (!server_) return;
        server_->stop();
        thread_.join();
        server_.reset();
    }
    void up() {
        server_ = std::make_unique<httplib::Server>();
        server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard lock(mutex_);
                targets_.push_back(request.target);
            }
            if (const int status = failing_; status != 0) {
                response.status = status;
                return;
            }
            httplib::Client demo(demoBase_.substr(0, demoBase_.size() - 1));
            const httplib::Result passed = demo.Get(request.target);
            if (!passed) return;
            response.status = passed->status;
            response.set_content(passed->body, passed->get_header_value("Content-Type"));
        });
        if (port_ == 0)
            port_ = server_->bind_to_any_port("127.0.0.1");
        else
            server_->bind_to_port("127.0.0.1", port_);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    std::string lastTarget() {
        const std::lock_guard lock(mutex_);
        return targets_.empty() ? std::string() : targets_.back();
    }

  private:
    std::string demoBase_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> failing_{0};
    std::mutex mutex_;
    std::vector<std::string> targets_;
};

// The place the user is at: the rows, the page label and the paging buttons.
struct Place {
    Cells rows;
    QString page;
    std::array<bool, 4> buttons;
    bool operator==(const Place&) const = default;
};

Place placeOf(Browsing& browsing) {
    return {listCells(browsing.defaultList()), browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(),
            browsing.pagingButtons()};
}

TEST(FailedStepTest, KeepsTheUsersPlaceSaysWhyAndF5OrTheSameButtonTriesAgain) {
    const struct {
        const char* name;
        std::function<void(FlakySite&)> fail;
        std::function<void(FlakySite&)> mend;
        const char* pane;
    } cases[] = {
        {"status 500", [](FlakySite& s) { s.failWith(500); }, [](FlakySite& s) { s.failWith(0); },
         "载入失败：HTTP 500"},
        {"down", [](FlakySite& s) { s.down(); }, [](FlakySite& s) { s.up(); }, "载入失败：无法连接服务器"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo::DemoSite demoSite;
        ASSERT_TRUE(demoSite.Start());
        FlakySite flaky(demoSite.BaseUrl());
        BrowsingOptions options;
        options.siteBaseUrl = flaky.baseUrl();
        Browsing browsing(options);
        ASSERT_TRUE(browsing.ready());
        browsing.chooseCategory(2);
        browsing.click(names::kNextPageButton);
        browsing.click(names::kNextPageButton);
        const Place before = placeOf(browsing);
        ASSERT_EQ(before.page, QStringLiteral("3"));
        ASSERT_EQ(before.rows.size(), 50u);

        c.fail(flaky);
        browsing.click(names::kNextPageButton);
        EXPECT_EQ(placeOf(browsing), before);
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QString::fromUtf8(c.pane));
        browsing.click(names::kNextPageButton); // the same button again: the same page again
        EXPECT_EQ(placeOf(browsing), before);
        browsing.click(names::kPreviousPageButton);
        EXPECT_EQ(placeOf(browsing), before);
        if (std::string(c.name) == "status 500") {
            EXPECT_EQ(flaky.lastTarget(), "/index.php?sort_id=3&page=2");
        }

        // F5 tries the failed load again, at once.
        browsing.click(names::kNextPageButton);
        c.mend(flaky);
        browsing.pressF5();
        EXPECT_EQ(flaky.lastTarget(), "/index.php?sort_id=3&page=4");
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("4"));
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
        EXPECT_NE(placeOf(browsing).rows, before.rows);
        // Then F5 loads the page on show again.
        browsing.pressF5();
        EXPECT_EQ(flaky.lastTarget(), "/index.php?sort_id=3&page=4");
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("4"));
    }
}

struct FailureCase {
    const char* name;
    const char* reason; // the pane's tip
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedLoadTest : public testing::TestWithParam<FailureCase> {
  protected:
    void SetUp() override {
        BrowsingOptions options;
        if (std::string(GetParam().name) == "Status500") {
            server_ = std::make_unique<FailingServer>();
            options.siteBaseUrl = server_->baseUrl();
        } else {
            options.siteBaseUrl = closedPortBaseUrl();
        }
        ASSERT_FALSE(options.siteBaseUrl.empty());
        browsing_ = std::make_unique<Browsing>(options);
        ASSERT_TRUE(browsing_->ready());
    }
    void expectFailureShown() {
        Browsing& b = *browsing_;
        EXPECT_EQ(b.pane(StatusBar::LoadState),
                  QStringLiteral("载入失败：") + QString::fromUtf8(GetParam().reason));
        EXPECT_EQ(b.paneTip(StatusBar::LoadState), QString::fromUtf8(GetParam().reason));
        EXPECT_EQ(b.model().rowCount(), 0);
        EXPECT_EQ(b.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
        EXPECT_EQ(b.pane(StatusBar::Releases), QStringLiteral("0"));
        EXPECT_EQ(b.pane(StatusBar::Pages), QStringLiteral("1"));
        EXPECT_EQ(b.pagingButtons(), paging(false, false));
    }
    std::unique_ptr<FailingServer> server_;
    std::unique_ptr<Browsing> browsing_;
};

TEST_P(FailedLoadTest, ACategoryChoiceShowsTheFailureAndCoolsDown) {
    browsing_->chooseCategory(2);
    expectFailureShown();
    EXPECT_EQ(browsing_->app().find<QLabel>(names::kCategoryCooldownLabel)->text(),
              QStringLiteral("选择限时(5)"));
    EXPECT_TRUE(browsing_->waitForCategoryBox());
}

TEST_P(FailedLoadTest, ASearchShowsTheFailureAndNoNothingFoundBox) {
    browsing_->search(QStringLiteral("Mad"));
    EXPECT_TRUE(browsing_->desktop().messages.empty()) << "a failed download is no empty result";
    expectFailureShown();
    EXPECT_FALSE(browsing_->app().find<QWidget>(names::kSearchButton)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedLoadTest,
                         testing::Values(FailureCase{"ClosedPort", "无法连接服务器"},
                                         FailureCase{"Status500", "HTTP 500"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(FailedPageTest, AFailedPageThenAGoodOneGivesThePaneItsTipBack) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "index.php?sort_id=99", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.lastRequest(), "/index.php?sort_id=99");
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入失败：HTTP 404"));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("HTTP 404"));
    EXPECT_EQ(browsing.model().rowCount(), 0);
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "index.php?sort_id=3", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("列表载入提示"));
    EXPECT_GT(browsing.model().rowCount(), 0);
}

TEST(FaultLoadTest, EachFaultShowsWhatCameOrWhyNothingCame) {
    struct Case {
        const char* route;
        const char* state;  // pane 1
        const char* reason; // part of pane 1's tip ("" when the load came)
        int rows;
    };
    const Case cases[] = {
        {"fault/close-mid-body", "载入失败", "", 0},
        {"fault/status?code=404", "载入失败", "HTTP 404", 0},
        {"fault/status?code=500", "载入失败", "HTTP 500", 0},
        {"fault/redirect-loop", "载入失败", "重定向", 0},
        {"fault/redirect?to=file:///etc/passwd", "载入失败", "", 0},
        {"fault/regex-bomb", "完成(不全)", "无法读取", 3}, // rows before the matcher's limit, and said so
        {"fault/gbk-invalid", "完成", "", 10},             // bad bytes become U+FFFD, the rows stay
        {"fault/huge?mb=100", "完成(不全)", "前 10000 行",
         10000}, // past the row cap: its first rows, and said so
        {"fault/huge?mb=100", "完成(不全)", "只读取了前 32 MiB", 10000}, // and past the body cap
    };
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        browsing.controller().openListing({ListingKind::Category, browsing.baseUrl() + c.route, -1, {}});
        ASSERT_TRUE(browsing.waitForLoad());
        // A failure says why in the pane's text as well as in its tip.
        const bool failed = QString::fromUtf8(c.state) == QStringLiteral("载入失败");
        EXPECT_EQ(browsing.pane(StatusBar::LoadState),
                  QString::fromUtf8(c.state) +
                      (failed ? QStringLiteral("：") + browsing.paneTip(StatusBar::LoadState) : QString()));
        if (*c.reason) {
            EXPECT_TRUE(browsing.paneTip(StatusBar::LoadState).contains(QString::fromUtf8(c.reason)))
                << browsing.paneTip(StatusBar::LoadState).toStdString();
        }
        EXPECT_EQ(browsing.model().rowCount(), c.rows);
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
    }
}

TEST(FaultLoadTest, ALoadSlowerThanTheTimeOutEndsAtTheTimeOut) {
    Browsing browsing;
    ASSERT_TRUE(browsing.ready());
    const auto start = Clock::now();
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/slow?ms=60000", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    const auto took = Clock::now() - start;
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入失败：连接超时"));
    EXPECT_EQ(browsing.model().rowCount(), 0);
    // The request time-out is 30 s; the load ends within two seconds of it.
    EXPECT_GE(took, 29s);
    EXPECT_LT(took, 32s);
}

} // namespace
} // namespace pianta::test
