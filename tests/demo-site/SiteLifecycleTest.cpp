// Starting, stopping and the request log.

#include "DemoSiteTestSupport.h"

#include <gmock/gmock.h>

#include <thread>

namespace pianta::demo::test {
namespace {

using ::testing::ElementsAre;

// Bounds the waits of these tests; only a broken site ever reaches it.
constexpr std::chrono::seconds kPatience{30};

// Get takes targets without a leading slash and the log holds them with one, in the order asked;
// escapes such as %6D and the stray "?&" must stay undecoded and untidied.
TEST(SiteLifecycleTest, RequestLogRecordsTargetsAsSent) {
    DemoSite site;
    ASSERT_TRUE(site.Start());
    for (const char* target : {"index.php?&page=2", "search.php?keyword=%6D%61%78&page=2",
                               "show.php?hash=ffffffff", "no/such/page"})
        Get(site, target);
    EXPECT_THAT(site.RequestLog(), ElementsAre("/index.php?&page=2", "/search.php?keyword=%6D%61%78&page=2",
                                               "/show.php?hash=ffffffff", "/no/such/page"));
    site.ClearRequestLog();
    EXPECT_TRUE(site.RequestLog().empty());
    Get(site, "index.php?sort_id=8");
    EXPECT_THAT(site.RequestLog(), ElementsAre("/index.php?sort_id=8"));
}

// Each answer would outlast the test if left alone, the first by a delay of ten minutes, so Stop
// has to cut it short.
TEST(SiteLifecycleTest, StopEndsAnswersThatAreStillWaiting) {
    const struct {
        DemoSiteOptions options;
        std::string target;
    } cases[] = {
        {DemoSiteOptions{.delayMs = 600'000}, "index.php"},
        {DemoSiteOptions{}, "fault/slow?ms=120000"},
        {DemoSiteOptions{}, "fault/huge?mb=1024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        DemoSite site(c.options);
        ASSERT_TRUE(site.Start());
        // Get blocks until its answer ends, so it needs its own thread while this one calls Stop.
        std::thread client([&] { Get(site, c.target); });
        // Without this wait Stop could run before the request arrives, and no answer would be
        // waiting.
        ASSERT_TRUE(site.WaitForRequests(1, kPatience));
        site.Stop(); // returns only once the waiting answer has ended
        client.join();
        EXPECT_FALSE(site.Running());
        EXPECT_EQ(site.Port(), 0);
    }
}

TEST(SiteLifecycleTest, PortInUseAndRestart) {
    DemoSite first;
    ASSERT_TRUE(first.Start());
    EXPECT_FALSE(first.Start()) << "already running";

    // Asks for the port the first site holds; the failed start must leave that site answering.
    DemoSite second(DemoSiteOptions{.port = first.Port()});
    EXPECT_FALSE(second.Start());
    EXPECT_FALSE(second.Running());
    EXPECT_EQ(Get(first, "index.php").status, 200);

    first.Stop();
    // A repeated Stop must do no harm and still allow a restart.
    first.Stop();
    ASSERT_TRUE(first.Start());
    // GoogleTest's regular expressions differ between platforms; the address is checked by parts.
    const std::string base = first.BaseUrl();
    const std::string prefix = "http://127.0.0.1:";
    ASSERT_TRUE(base.starts_with(prefix) && base.ends_with("/")) << base;
    EXPECT_EQ(base.substr(prefix.size(), base.size() - prefix.size() - 1), std::to_string(first.Port()));
    EXPECT_EQ(Get(first, "index.php").status, 200);
}

} // namespace
} // namespace pianta::demo::test
