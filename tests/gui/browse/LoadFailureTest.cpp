// Loads that fail over HTTP, end to end against what a misbehaving site sends: "载入失败" with the reason
// in the pane and its tip, and the rest of the flow as after an empty page; what each fault of the demo
// site shows; a load slower than the request's time-out (given short here) ends at the time-out. How a
// failed load keeps the place, and what is tried again, is the browse controller's (tests/browse).

#include "support/Browsing.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

// The address of a port that nothing listens on any more.
std::string closedPortBaseUrl() {
    demo::DemoSite gone;
    if (!gone.Start()) return {};
    const std::string base = gone.BaseUrl();
    gone.Stop();
    return base;
}

TEST(FailedLoadTest, ACategoryChoiceOfASiteThatIsDownShowsWhyAndCoolsDown) {
    BrowsingOptions options;
    options.overHttp = true;
    options.siteBaseUrl = closedPortBaseUrl();
    ASSERT_FALSE(options.siteBaseUrl.empty());
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.chooseCategory(2);
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入失败：无法连接服务器"));
    EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("无法连接服务器"));
    EXPECT_EQ(browsing.model().rowCount(), 0);
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
    EXPECT_EQ(browsing.pane(StatusBar::Releases), QStringLiteral("0"));
    EXPECT_EQ(browsing.pane(StatusBar::Pages), QStringLiteral("1"));
    EXPECT_EQ(browsing.pagingButtons(), paging(false, false));
    EXPECT_EQ(browsing.app().find<QLabel>(names::kCategoryCooldownLabel)->text(),
              QStringLiteral("选择限时(5)"));
    EXPECT_TRUE(browsing.waitForCategoryBox());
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
        {"index.php?sort_id=3", "完成", "", 50}, // and a good page gives the pane its tip back
    };
    BrowsingOptions options;
    options.overHttp = true;
    Browsing browsing(options);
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
        } else if (!failed) {
            EXPECT_EQ(browsing.paneTip(StatusBar::LoadState), QStringLiteral("列表载入提示"));
        }
        EXPECT_EQ(browsing.model().rowCount(), c.rows);
        EXPECT_EQ(browsing.app().find<QLabel>(names::kCurrentPageLabel)->text(), QStringLiteral("1"));
    }
}

TEST(FaultLoadTest, ALoadSlowerThanTheTimeOutEndsAtTheTimeOut) {
    BrowsingOptions options;
    options.overHttp = true;
    // The program's time-out is half a minute; a short one given in ends the same way.
    options.requestLimits.requestTimeout = 300ms;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.ready());
    browsing.controller().openListing(
        {ListingKind::Category, browsing.baseUrl() + "fault/slow?ms=60000", -1, {}});
    ASSERT_TRUE(browsing.waitForLoad());
    EXPECT_EQ(browsing.pane(StatusBar::LoadState), QStringLiteral("载入失败：连接超时"));
    EXPECT_EQ(browsing.model().rowCount(), 0);
}

} // namespace
} // namespace pianta::test
