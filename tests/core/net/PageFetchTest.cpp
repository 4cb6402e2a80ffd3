// fetchPage against the demo site: pages decoded to UTF-8 by their declared charset, and every kind
// of failure given as the empty text with its reason, never as a page.

#include "core/net/PageFetch.h"
#include "DemoSite.h"
#include "core/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace pianta {
namespace {

// Starts two demo sites once for the whole suite, one with default options and one with gbk set,
// and fetches pages from them over HTTP. The tests only read from the shared sites; the test that
// needs a dead address starts and stops a site of its own.
class PageFetchTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        site_ = std::make_unique<demo::DemoSite>();
        gbkSite_ = std::make_unique<demo::DemoSite>(demo::DemoSiteOptions{.gbk = true});
        ASSERT_TRUE(site_->Start());
        ASSERT_TRUE(gbkSite_->Start());
    }
    // Ends both servers while the test program is still running, not during the destruction of
    // static objects.
    static void TearDownTestSuite() {
        site_.reset();
        gbkSite_.reset();
    }
    // Static because the suite's set-up runs before any test object exists.
    static std::unique_ptr<demo::DemoSite> site_;
    static std::unique_ptr<demo::DemoSite> gbkSite_;
};

std::unique_ptr<demo::DemoSite> PageFetchTest::site_;
std::unique_ptr<demo::DemoSite> PageFetchTest::gbkSite_;

TEST_F(PageFetchTest, PagesArriveAsUtf8WhateverTheirCharset) {
    for (demo::DemoSite* site : {site_.get(), gbkSite_.get()}) {
        const FetchedPage page = fetchPage(site->BaseUrl() + "index.php?sort_id=3");
        EXPECT_EQ(page.failure, "");
        EXPECT_FALSE(page.truncated);
        // The literal is UTF-8, so GBK bytes passed on undecoded would not contain it.
        EXPECT_NE(page.text.find("欧美电影"), std::string::npos) << site->BaseUrl();
        EXPECT_NE(page.text.find("class=\"pager-last active\""), std::string::npos);
    }
}

TEST_F(PageFetchTest, APageCutAtTheBodyCapSaysSo) {
    // The page must be longer than HttpLimits::kMaxBodyBytes, so a higher cap may need a larger
    // number here.
    const FetchedPage page = fetchPage(site_->BaseUrl() + "fault/huge?mb=33");
    EXPECT_EQ(page.failure, "");
    EXPECT_TRUE(page.truncated);
    // Measured after decoding, hence on site_: text converted from GBK could have another length
    // than the bytes received.
    EXPECT_EQ(page.text.size(), HttpLimits::kMaxBodyBytes);
    EXPECT_NE(page.text.find("<tr"), std::string::npos);
}

TEST_F(PageFetchTest, FailuresGiveNoPageButTheirReason) {
    struct Case {
        const char* target;
        const char* failure;
    };
    const Case cases[] = {
        {"show.php?hash=zzzzzzzz", "HTTP 404"},
        // An error status with a whole list page behind it: the page is not taken.
        {"fault/status?code=500", "HTTP 500"},
        {"fault/status?code=503", "HTTP 503"},
        {"fault/close-mid-body", "连接中断，网页不完整"},
        {"fault/redirect-loop", "重定向次数过多"},
        {"fault/redirect?to=file:///etc/passwd", "只支持 http 和 https 网址"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const FetchedPage page = fetchPage(site_->BaseUrl() + c.target);
        // Stricter than httpGet, which keeps the body of an error status.
        EXPECT_EQ(page.text, "");
        EXPECT_EQ(page.failure, c.failure);
    }
}

TEST_F(PageFetchTest, AnAddressNothingAnswersAtFails) {
    demo::DemoSite gone;
    ASSERT_TRUE(gone.Start());
    const std::string base = gone.BaseUrl();
    gone.Stop();
    const FetchedPage page = fetchPage(base + "index.php?sort_id=3");
    EXPECT_EQ(page.text, "");
    EXPECT_EQ(page.failure, "无法连接服务器");
    EXPECT_EQ(fetchPage("").failure, "只支持 http 和 https 网址");
    EXPECT_EQ(fetchPage("ftp://127.0.0.1/").failure, "只支持 http 和 https 网址");
}

TEST_F(PageFetchTest, AStopRequestEndsAWaitingDownload) {
    std::stop_source stop;
    // The stop comes once the site holds the request, while the download waits for its answer.
    site_->ClearRequestLog();
    std::jthread stopper([&stop] {
        site_->WaitForRequests(1, std::chrono::seconds(10));
        stop.request_stop();
    });
    // Without the stop the page would arrive after 20 seconds.
    const FetchedPage page = fetchPage(site_->BaseUrl() + "fault/slow?ms=20000", stop.get_token());
    EXPECT_EQ(page.text, "");
    EXPECT_EQ(page.failure, "cancelled");
}

} // namespace
} // namespace pianta
