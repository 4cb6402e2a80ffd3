// Loads that fail or that a misbehaving site makes hard: "载入失败" with the reason as the pane's tip
// and the rest of the flow as after an empty page; what each fault of the demo site shows; a load
// slower than the time-out.

#include "support/Browsing.h"

#include "gui/ControlNames.h"
#include "gui/results/ReleaseModel.h"

#include "support/Fixtures.h"

#include <QLabel>

#include <httplib.h>

#include <gtest/gtest.h>

#include <functional>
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
        EXPECT_EQ(b.pane(StatusBar::LoadState), QStringLiteral("载入失败"));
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
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "index.php?sort_id=99");
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.lastRequest(), "/index.php?sort_id=99");
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入失败"));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("HTTP 404"));
    EXPECT_EQ(browsing.model().rowCount(), 0);
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "index.php?sort_id=3");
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
        browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + c.route);
        ASSERT_TRUE(browsing.waitForLoad());
        EXPECT_EQ(browsing.pane(StatusBar::LoadState), QString::fromUtf8(c.state));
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
    browsing.controller().loadListing(ListingKind::Category, browsing.baseUrl() + "fault/slow?ms=60000");
    ASSERT_TRUE(browsing.waitForLoad());
    const auto took = Clock::now() - start;
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入失败"));
    EXPECT_EQ(browsing.model().rowCount(), 0);
    // The request time-out is 30 s; the load ends within two seconds of it.
    EXPECT_GE(took, 29s);
    EXPECT_LT(took, 32s);
}

} // namespace
} // namespace pianta::test
