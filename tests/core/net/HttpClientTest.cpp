/*
 * Runs httpGet against a real HTTP server on the local machine and checks the whole response for
 * pages, error statuses, redirects, over-long bodies, broken transfers, cancellation and
 * time-outs. The fixture registers a route for each behaviour before it starts the server, and a
 * test picks one by its path. Handlers run on the server's threads, so the state they share with a
 * test is either atomic or guarded by the mutex. The stall route holds its request until TearDown
 * or the bounded wait lets it go, which gives tests a transfer that is surely under way.
 */
#include "core/net/HttpClient.h"

#include "support/LocalServer.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace pianta {
namespace {

using test::LocalServer;

constexpr std::size_t kCap = HttpLimits::kMaxBodyBytes;
// Served by /big: one MiB past the cap.
constexpr std::size_t kOverCapBytes = kCap + 1024u * 1024u;
// Bytes /cut promises and the bytes it sends before it hangs up.
constexpr std::size_t kCutPromised = 100000;
// Must stay below kCutPromised, or the connection would close on a complete body.
constexpr std::size_t kCutSent = 1000;
// Slice a content provider hands to the socket at once.
constexpr std::size_t kSlice = 64 * 1024;
// Upper bound on every wait in these tests; reached only when something is broken.
constexpr auto kBoundedWait = std::chrono::seconds(15);

// The byte at offset i of the large bodies: a pattern that shows lost or reordered slices.
char PatternByte(std::size_t i) {
    // The period of 23 does not divide the slice size: 65536 % 23 is 9, so the second slice starts
    // with 'j' where the first starts with 'a'. Slices that are swapped, lost or sent twice
    // therefore show up as wrong bytes.
    return static_cast<char>('a' + i % 23);
}

// Serves size pattern bytes in slices.
void ServePattern(httplib::Response& res, std::size_t size) {
    res.set_content_provider(size, "application/octet-stream",
                             [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // The last slice may be shorter than kSlice, so the length left
                                 // is the upper bound. Serving in slices keeps the server from
                                 // building the whole body in memory.
                                 std::string slice(std::min(length, kSlice), '\0');
                                 for (std::size_t k = 0; k < slice.size(); ++k)
                                     slice[k] = PatternByte(offset + k);
                                 return sink.write(slice.data(), slice.size());
                             });
}

// Each test gets its own server and its own counters, so the flags never need resetting.
class HttpClientTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A proxy in the environment must not carry the requests meant for the local server.
        qputenv("no_proxy", "127.0.0.1");
        qputenv("NO_PROXY", "127.0.0.1");
    }

    void SetUp() override {
        auto& routes = server_.routes();
        routes.Get("/page", [this](const httplib::Request&, httplib::Response& res) {
            // Counted so that tests can prove that no request arrived. The other routes do not
            // count, so a test that relies on hits_ has to aim at /page.
            ++hits_;
            res.set_content("<html>青鸾片台</html>", "text/html; charset=utf-8");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server error", "text/html");
        });
        // /chain/N redirects N times before it answers.
        routes.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Counts down through the address itself: /chain/2 leads to /chain/1, then to
            // /chain/0, which answers, so N is exactly the number of redirects followed.
            const int left = std::stoi(req.matches[1]);
            if (left == 0)
                res.set_content("end of chain", "text/plain");
            else
                res.set_redirect("/chain/" + std::to_string(left - 1));
        });
        routes.Get("/loop",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        routes.Get("/big",
                   [](const httplib::Request&, httplib::Response& res) { ServePattern(res, kOverCapBytes); });
        routes.Get("/exact",
                   [](const httplib::Request&, httplib::Response& res) { ServePattern(res, kCap); });
        routes.Get("/big-error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            ServePattern(res, kOverCapBytes);
        });
        // Promises kCutPromised bytes, sends kCutSent, then hangs up.
        routes.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kCutPromised, "text/html",
                                     [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The first call, at offset 0, sends 1000 bytes; the next
                                         // comes with offset 1000 and gives up. The client has
                                         // then seen 1000 of the 100000 bytes the header promised.
                                         if (offset >= kCutSent) return false;
                                         const std::string part(kCutSent, 'x');
                                         return sink.write(part.data(), part.size());
                                     });
        });
        // Holds the request until the test releases it (or the bounded wait ends).
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The flag is set under the lock and the waiting test is woken before the handler
            // starts its own wait, which gives the mutex up. The predicate makes a release that
            // came earlier count as well.
            std::unique_lock lock(mutex_);
            stalled_ = true;
            changed_.notify_all();
            changed_.wait_for(lock, kBoundedWait, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        ASSERT_TRUE(server_.Start());
    }

    void TearDown() override {
        // Comes before Stop so that a handler still held by /stall can finish at once instead of
        // sitting out its bounded wait.
        ReleaseStall();
        server_.Stop();
    }

    // Returns false if no request reached /stall within the bounded wait. Once true, the client
    // has sent its request and is waiting for an answer.
    bool WaitUntilStalled() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kBoundedWait, [this] { return stalled_; });
    }

    void ReleaseStall() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    // The handlers use the members declared below, which are destroyed before server_ is, so the
    // server has to be stopped in TearDown and not left to its destructor.
    LocalServer server_;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stalled_ = false;
    bool released_ = false;
};

TEST_F(HttpClientTest, OkPageKeepsBodyAndContentType) {
    const HttpResponse response = httpGet(server_.Url("/page"));
    EXPECT_TRUE(response.ok);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "<html>青鸾片台</html>");
    EXPECT_EQ(response.contentType, "text/html; charset=utf-8");
    EXPECT_FALSE(response.truncated);
    EXPECT_EQ(response.failure, "");
}

TEST_F(HttpClientTest, SchemeIsMatchedWithoutRegardToCase) {
    // The address is put together by hand to get the upper-case scheme.
    const HttpResponse response = httpGet("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/page");
    EXPECT_TRUE(response.ok) << response.failure;
}

struct StatusCase {
    const char* path;
    long status;
    const char* body;
    const char* contentType;
};

TEST_F(HttpClientTest, ErrorStatusKeepsStatusAndBody) {
    const StatusCase cases[] = {
        {"/missing", 404, "no such page", "text/plain"},
        {"/broken", 500, "server error", "text/html"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = httpGet(server_.Url(c.path));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.contentType, c.contentType);
        EXPECT_EQ(response.failure, "HTTP " + std::to_string(c.status));
    }
}

TEST_F(HttpClientTest, FollowsRedirectsUpToTheLimit) {
    // Exactly the permitted number of redirects; the first case of FailedTransfersGiveNoBody adds
    // one more and fails.
    const HttpResponse response = httpGet(server_.Url("/chain/" + std::to_string(HttpLimits::kMaxRedirects)));
    EXPECT_TRUE(response.ok) << response.failure;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "end of chain");
}

struct FailingCase {
    const char* path;
    const char* why;
    const char* failure;
};

// Transfers that reach the server but do not yield a page: no body is handed on.
TEST_F(HttpClientTest, FailedTransfersGiveNoBody) {
    // Kept in a named string because the table below holds a plain pointer into it.
    const std::string oneTooMany = "/chain/" + std::to_string(HttpLimits::kMaxRedirects + 1);
    const FailingCase cases[] = {
        {oneTooMany.c_str(), "one redirect past the limit", "重定向次数过多"},
        {"/loop", "redirect loop", "重定向次数过多"},
        {"/to-file", "redirect to a file: address", "只支持 http 和 https 网址"},
        {"/cut", "connection closed mid-body", "连接中断，网页不完整"},
    };
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The server does answer in these cases, with a redirect or part of a page, yet neither
        // that text nor a truncated mark may reach the caller. A body that breaks off is a
        // failure, while one cut at the cap is not.
        const HttpResponse response = httpGet(server_.Url(c.path));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.failure, c.failure);
        EXPECT_EQ(response.body, "");
        EXPECT_FALSE(response.truncated);
    }
}

// Addresses of any scheme but http and https fail before anything is sent.
TEST_F(HttpClientTest, RefusesOtherSchemesAtOnce) {
    const std::string port = std::to_string(server_.port());
    const std::vector<std::string> urls = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://127.0.0.1:" + port + "/page",
        "data:text/html,hello",
        "127.0.0.1:" + port + "/page", // no scheme at all
        "",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const HttpResponse response = httpGet(url);
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.body, "");
        EXPECT_EQ(response.failure, "只支持 http 和 https 网址");
    }
    EXPECT_EQ(hits_.load(), 0);
}

TEST_F(HttpClientTest, LongBodyIsCutAtTheCap) {
    const HttpResponse response = httpGet(server_.Url("/big"));
    EXPECT_TRUE(response.ok) << response.failure;
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.truncated);
    // Fatal, because the loop below indexes kCap bytes.
    ASSERT_EQ(response.body.size(), kCap);
    // kCap stands for "no wrong byte found", being one past the last index. The loop stops at the
    // first mismatch, which gives one message with its position rather than one for each byte.
    std::size_t firstWrong = kCap;
    for (std::size_t i = 0; i < kCap && firstWrong == kCap; ++i)
        if (response.body[i] != PatternByte(i)) firstWrong = i;
    EXPECT_EQ(firstWrong, kCap) << "the kept bytes are not the first bytes of the body";
    // The size alone would not show a buffer that doubled past the cap while it grew, so the
    // memory reserved is checked too.
    EXPECT_LE(response.body.capacity(), kCap) << "the body grew past the cap";
}

// The boundary case: truncated means that bytes were dropped, not that the cap was reached.
TEST_F(HttpClientTest, BodyOfExactlyTheCapIsNotTruncated) {
    const HttpResponse response = httpGet(server_.Url("/exact"));
    EXPECT_TRUE(response.ok) << response.failure;
    EXPECT_FALSE(response.truncated);
    EXPECT_EQ(response.body.size(), kCap);
}

// The cap holds for error pages too, and the status still decides the failure text.
TEST_F(HttpClientTest, LongErrorBodyIsCutAndStillAnError) {
    const HttpResponse response = httpGet(server_.Url("/big-error"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 503);
    EXPECT_TRUE(response.truncated);
    EXPECT_EQ(response.body.size(), kCap);
    EXPECT_EQ(response.failure, "HTTP 503");
}

TEST_F(HttpClientTest, StopRequestCancelsAStalledTransfer) {
    std::stop_source stop;
    auto pending =
        std::async(std::launch::async, [&] { return httpGet(server_.Url("/stall"), stop.get_token()); });
    // Stopping before the request has arrived would test the case below instead, where nothing is
    // sent. If this assertion fails, the future's destructor still waits for httpGet to return.
    ASSERT_TRUE(WaitUntilStalled());
    stop.request_stop();
    // A bounded wait, so that a cancellation that has no effect is reported as a failure here
    // before get() could block.
    ASSERT_EQ(pending.wait_for(kBoundedWait), std::future_status::ready);
    const HttpResponse response = pending.get();
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure, "cancelled");
    EXPECT_EQ(response.body, "");
}

TEST_F(HttpClientTest, StopRequestedBeforehandSendsNothing) {
    std::stop_source stop;
    stop.request_stop();
    const HttpResponse response = httpGet(server_.Url("/page"), stop.get_token());
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure, "cancelled");
    EXPECT_EQ(hits_.load(), 0);
}

// The time-out given in ends a request the site never answers, as the default half minute would; a
// page given in time is not cut by it.
TEST_F(HttpClientTest, ARequestLongerThanItsGivenTimeOutEndsTimedOut) {
    const RequestLimits limits{.requestTimeout = std::chrono::milliseconds(200)};
    // The handler goes on holding this request after the client has given up, so the /page request
    // below has to be served by another of the server's threads.
    const HttpResponse stalled = httpGet(server_.Url("/stall"), {}, nullptr, limits);
    EXPECT_FALSE(stalled.ok);
    EXPECT_EQ(stalled.failure, "连接超时");
    EXPECT_EQ(stalled.body, "");
    EXPECT_TRUE(httpGet(server_.Url("/page"), {}, nullptr, limits).ok);
    EXPECT_EQ(RequestLimits{}.requestTimeout, std::chrono::seconds(HttpLimits::kRequestTimeoutSeconds));
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    // Starting and stopping a second server yields a port where nothing listens any more. The
    // address is taken while it still runs, and the fixture's own server is not involved.
    LocalServer closed;
    ASSERT_TRUE(closed.Start());
    const std::string url = closed.Url("/page");
    closed.Stop();
    const HttpResponse response = httpGet(url);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.failure, "无法连接服务器");
}

} // namespace
} // namespace pianta
