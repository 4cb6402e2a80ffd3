// Loads that fail are not shown as empty listings: "载入失败" with the reason as the pane's tip, the
// rest of the flow as after an empty page. A slow answer still arrives, and the window keeps running
// its timers meanwhile; the program's end cuts a running download short.

#include "BrowsingFixture.h"

#include "platform/UiWait.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

#include <httplib.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <thread>

namespace pianta::test {
namespace {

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
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// The address of a port that nothing listens on any more.
std::string ClosedPortBaseUrl() {
    demo::DemoSite gone;
    if (!gone.Start()) return {};
    const std::string base = gone.BaseUrl();
    gone.Stop();
    return base;
}

struct FailureCase {
    const char* name;
    std::function<std::string()> baseUrl; // the program browses this instead of the demo site
    const char* reason;                   // the pane's tip
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedLoadTest : public testing::TestWithParam<FailureCase> {
  protected:
    void SetUp() override {
        if (std::string(GetParam().name) == "Status500") server_ = std::make_unique<FailingServer>();
        BrowsingOptions options;
        options.siteBaseUrl = server_ ? server_->BaseUrl() : GetParam().baseUrl();
        ASSERT_FALSE(options.siteBaseUrl.empty());
        browsing_ = std::make_unique<Browsing>(options);
        ASSERT_TRUE(browsing_->Ready());
    }
    void ExpectFailureShown() {
        Browsing& b = *browsing_;
        EXPECT_EQ(b.Pane(kPaneLoadState), QStringLiteral("载入失败"));
        EXPECT_EQ(b.PaneTip(kPaneLoadState), QString::fromUtf8(GetParam().reason));
        EXPECT_EQ(b.ui().超级列表框_默认->topLevelItemCount(), 0);
        EXPECT_EQ(b.ui().透明标签_当前页->text(), QStringLiteral("1"));
        EXPECT_EQ(b.Pane(kPaneReleases), QStringLiteral("0"));
        EXPECT_EQ(b.Pane(kPanePages), QStringLiteral("1"));
        EXPECT_EQ(b.PagingButtons(), Paging(false, false));
    }
    std::unique_ptr<FailingServer> server_;
    std::unique_ptr<Browsing> browsing_;
};

TEST_P(FailedLoadTest, ACategoryChoiceShowsTheFailureAndCoolsDown) {
    browsing_->ChooseCategory(2);
    ExpectFailureShown();
    EXPECT_EQ(browsing_->ui().标签_分类限时->text(), QStringLiteral("选择限时(5)"));
    EXPECT_TRUE(browsing_->WaitForCategoryBox());
}

TEST_P(FailedLoadTest, ASearchShowsTheFailureAfterItsNoResultMessage) {
    browsing_->Search(QStringLiteral("Mad"));
    ASSERT_EQ(browsing_->desktop().messages.size(), 1u);
    EXPECT_EQ(browsing_->desktop().messages[0].text, "没有相关内容");
    ExpectFailureShown();
    EXPECT_FALSE(browsing_->ui().按钮_搜索->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedLoadTest,
                         testing::Values(FailureCase{"ClosedPort", ClosedPortBaseUrl, "无法连接服务器"},
                                         FailureCase{"Status500", {}, "HTTP 500"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(FailedPageTest, AFailedPageThenAGoodOneGivesThePaneItsTipBack) {
    Browsing browsing;
    ASSERT_TRUE(browsing.Ready());
    browsing.ChooseCategory(2);
    // A listing address the site does not know: the last page answers 404.
    browsing.state().CategoryUrl = browsing.baseUrl() + "index.php?sort_id=99";
    browsing.ui().按钮_尾页->click();
    EXPECT_EQ(browsing.LastRequest(), "/index.php?sort_id=99&page=37");
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("载入失败"));
    EXPECT_EQ(browsing.PaneTip(kPaneLoadState), QStringLiteral("HTTP 404"));
    EXPECT_EQ(browsing.ui().透明标签_当前页->text(), QStringLiteral("1"));
    EXPECT_EQ(browsing.ui().超级列表框_默认->topLevelItemCount(), 0);
    // The first-page button reads the category box again.
    browsing.ui().按钮_首页->click();
    EXPECT_EQ(browsing.LastRequest(), "/index.php?sort_id=3");
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_EQ(browsing.PaneTip(kPaneLoadState), QStringLiteral("列表载入提示"));
    EXPECT_GT(browsing.ui().超级列表框_默认->topLevelItemCount(), 0);
}

TEST(SlowAnswerTest, ArrivesWhileTheWindowKeepsRunningItsTimers) {
    BrowsingOptions options;
    options.site.delayMs = 400;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    int ticksWhileWaiting = 0;
    bool busyCursor = true;
    bool loadingShownEarly = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (RunningUiWaits() == 0) return;
        ++ticksWhileWaiting;
        const QCursor* cursor = QApplication::overrideCursor();
        busyCursor = busyCursor && cursor && cursor->shape() == Qt::WaitCursor;
        // "载入中" appears only once the page is in.
        loadingShownEarly = loadingShownEarly || browsing.Pane(kPaneLoadState) == QStringLiteral("载入中");
    });
    timer.start();
    browsing.ChooseCategory(2);
    timer.stop();
    EXPECT_GT(ticksWhileWaiting, 0) << "the window stood still during the download";
    EXPECT_TRUE(busyCursor);
    EXPECT_FALSE(loadingShownEarly);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(browsing.Pane(kPaneLoadState), QStringLiteral("完成"));
    EXPECT_GT(ui.超级列表框_默认->topLevelItemCount(), 0);
}

struct EndCase {
    const char* name;
    std::function<void(Browsing&)> end; // how the user ends the program during the download
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class EndDuringDownloadTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndDuringDownloadTest, CutsTheDownloadShort) {
    BrowsingOptions options;
    options.site.delayMs = 20'000; // far longer than the test may take
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    QTimer::singleShot(50, [&] { GetParam().end(browsing); });
    browsing.ChooseCategory(2);
    // Back here without the answer: nothing of the page, and nothing of the rest of the flow.
    EXPECT_TRUE(browsing.app().program().Exited());
    EXPECT_EQ(RunningUiWaits(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(browsing.ui().超级列表框_默认->topLevelItemCount(), 0);
    EXPECT_TRUE(browsing.Pane(kPaneLoadState).isEmpty());
    EXPECT_TRUE(browsing.ui().标签_分类限时->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndDuringDownloadTest,
    testing::Values(EndCase{"MainWindowClosed", [](Browsing& b) { b.ui().主窗口->close(); }},
                    EndCase{"TrayMenuExit", [](Browsing& b) { b.ui().托盘菜单_退出程序->trigger(); }}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(SlowAnswerTest, AClickDuringTheDownloadIsNotTaken) {
    BrowsingOptions options;
    options.site.delayMs = 300;
    Browsing browsing(options);
    ASSERT_TRUE(browsing.Ready());
    MainControls& ui = browsing.ui();
    ui.编辑框_搜索->setText(QStringLiteral("Mad"));
    bool clickedDuringWait = false;
    QTimer::singleShot(50, [&] {
        clickedDuringWait = RunningUiWaits() > 0;
        const QPoint at = ui.按钮_搜索->rect().center();
        const QPoint global = ui.按钮_搜索->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(ui.按钮_搜索, &press);
        QApplication::sendEvent(ui.按钮_搜索, &release);
    });
    browsing.ChooseCategory(2);
    ASSERT_TRUE(clickedDuringWait);
    EXPECT_EQ(browsing.Requests(), std::vector<std::string>{"/index.php?sort_id=3"});
    EXPECT_TRUE(ui.按钮_搜索->isEnabled());
}

} // namespace
} // namespace pianta::test
