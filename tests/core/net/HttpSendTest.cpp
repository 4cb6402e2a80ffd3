// API calls through httpSend: what reaches the server, which redirects are followed, and the limits that
// hold for a reply.

#include "core/net/FetchTexts.h"
#include "core/net/HttpClient.h"

#include "support/LocalServer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>

#include <atomic>
#include <string>

namespace pianta {
namespace {

using test::LocalServer;

// text compressed as a gzip stream.
std::string Gzipped(const std::string& text) {
    // The zeroed stream leaves zlib's allocator fields null, which makes deflateInit2 use its
    // default allocators; they have to be set before that call.
    z_stream stream{};
    // Adding 16 to MAX_WBITS makes zlib write a gzip header and trailer instead of its own zlib
    // wrapper, as the Content-Encoding sent by /gzip promises.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound is asked for after the init, as it depends on the chosen settings. With that much
    // room a single deflate call with Z_FINISH reaches Z_STREAM_END, so no loop is needed.
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // The bound is larger than what was written; without the cut the reply would carry zero bytes
    // after the gzip trailer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Each test gets two fresh servers on 127.0.0.1. Requests go to server_, while other_ differs from
// it only by port, which is enough to make it another origin. otherHits_ counts what reaches its
// /echo.
class HttpSendTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A proxy set in the environment must not take requests meant for the local servers. Both
        // spellings are set because programs differ in which one they read.
        qputenv("no_proxy", "127.0.0.1");
        qputenv("NO_PROXY", "127.0.0.1");
    }

    void SetUp() override {
        auto& routes = server_.routes();
        // Answers with what it was sent, one item a line.
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Session-Id", "abc123");
            // An absent header still leaves its empty line, so each item keeps its place and one
            // string comparison checks them all.
            res.set_content(req.method + "\n" + req.body + "\n" + req.get_header_value("Content-Type") +
                                "\n" + req.get_header_value("Authorization") + "\n" +
                                req.get_header_value("Cookie") + "\n" + req.get_header_value("Referer"),
                            "text/plain");
        });
        routes.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", "/echo");
        });
        // Many clients turn a POST into a GET on a 302. /echo is registered for POST alone, so
        // such a change would show up in the test.
        routes.Post("/found", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/echo");
        });
        routes.Post("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", "/loop");
        });
        // The address of other_ is asked for when a request comes in, not when the route is set
        // up, and by then both servers have been started.
        routes.Post("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", other_.Url("/echo"));
        });
        // Host and port are those of server_ itself, so the scheme is the only part of the origin
        // that changes.
        routes.Post("/to-https", [this](const httplib::Request&, httplib::Response& res) {
            res.status = 301;
            res.set_header("Location", "https://127.0.0.1:" + std::to_string(server_.port()) + "/echo");
        });
        routes.Post("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // The body tells which way the client asked: "plain" without gzip in Accept-Encoding, 3000
        // times z with it.
        routes.Post("/gzip", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("Accept-Encoding").find("gzip") == std::string::npos) {
                res.set_content("plain", "text/plain");
                return;
            }
            res.set_header("Content-Encoding", "gzip");
            res.set_content(Gzipped(std::string(3000, 'z')), "application/json");
        });
        other_.routes().Post("/echo", [this](const httplib::Request&, httplib::Response& res) {
            ++otherHits_;
            res.set_content("other", "text/plain");
        });
        ASSERT_TRUE(server_.Start());
        ASSERT_TRUE(other_.Start());
    }

    HttpRequest Post(const std::string& path) const {
        HttpRequest request;
        request.method = "POST";
        request.url = server_.Url(path);
        request.body = "{\"method\":\"x\"}";
        request.headers = {"Content-Type: application/json", "Referer: http://127.0.0.1/"};
        return request;
    }

    LocalServer server_;
    LocalServer other_;
    // Atomic because the handler runs on a server thread while the test reads the count on its
    // own.
    std::atomic<int> otherHits_{0};
};

TEST_F(HttpSendTest, SendsMethodBodyHeadersCredentialsAndCookie) {
    HttpRequest request = Post("/echo");
    request.userName = "admin";
    request.password = "s3cret";
    request.cookie = "SID=xyz";
    const HttpResponse response = httpSend(request);
    ASSERT_TRUE(response.ok) << response.failure;
    // The Authorization value is the Base64 form of user name, colon and password, as Basic
    // authentication defines it.
    EXPECT_EQ(response.body, "POST\n{\"method\":\"x\"}\napplication/json\nBasic YWRtaW46czNjcmV0\nSID=xyz\n"
                             "http://127.0.0.1/");
    // Headers are found in any case.
    EXPECT_EQ(response.header("x-session-id"), "abc123");
    // A header the reply lacks reads as empty text, the same as one sent with an empty value.
    EXPECT_EQ(response.header("X-Missing"), "");
}

TEST_F(HttpSendTest, RedirectsAreFollowedOnlyToTheSameOrigin) {
    for (const char* path : {"/moved", "/found"}) {
        SCOPED_TRACE(path);
        const HttpResponse response = httpSend(Post(path));
        ASSERT_TRUE(response.ok) << response.failure;
        // The method and the body went along.
        EXPECT_TRUE(response.body.starts_with("POST\n{\"method\":\"x\"}")) << response.body;
    }
    const std::string otherOrigin = "http://127.0.0.1:" + std::to_string(other_.port());
    // A refused redirect names the origin it pointed to, without the path: the Location of
    // /elsewhere ends in /echo, the expected failure ends in the port.
    const struct {
        const char* path;
        std::string failure;
    } refused[] = {
        {"/elsewhere", fetchText::kRedirectElsewhere + otherOrigin},
        {"/to-https",
         fetchText::kRedirectElsewhere + std::string("https://127.0.0.1:") + std::to_string(server_.port())},
        {"/loop", fetchText::kTooManyRedirects},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        HttpRequest request = Post(c.path);
        request.password = "s3cret";
        const HttpResponse response = httpSend(request);
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.failure, c.failure);
        EXPECT_EQ(response.body, "");
    }
    // This covers /elsewhere only, since /to-https points back at the port of server_.
    EXPECT_EQ(otherHits_, 0) << "a request reached the other host";
}

TEST_F(HttpSendTest, AReplyPastItsLimitFails) {
    HttpRequest request = Post("/large");
    // 4096 is less than the 5000 bytes sent. The reply is dropped whole rather than handed over
    // cut at 4096, so a caller can't mistake a part for the full body.
    request.maxBodyBytes = 4096;
    const HttpResponse cut = httpSend(request);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.failure, fetchText::kReplyTooLong);
    EXPECT_EQ(cut.body, "");
    EXPECT_FALSE(cut.arrived);
    // The limit is inclusive: exactly 5000 bytes under a limit of 5000 still pass.
    request.maxBodyBytes = 5000;
    const HttpResponse whole = httpSend(request);
    EXPECT_TRUE(whole.ok) << whole.failure;
    EXPECT_TRUE(whole.arrived);
    EXPECT_EQ(whole.body.size(), 5000u);
}

TEST_F(HttpSendTest, GzipAskedForIsDecodedWithinTheLimit) {
    HttpRequest request = Post("/gzip");
    EXPECT_EQ(httpSend(request).body, "plain"); // not asked: not sent
    request.acceptGzip = true;
    const HttpResponse decoded = httpSend(request);
    ASSERT_TRUE(decoded.ok) << decoded.failure;
    EXPECT_EQ(decoded.body, std::string(3000, 'z'));
    // The limit holds for the decoded bytes, not the few compressed ones.
    request.maxBodyBytes = 2000;
    EXPECT_EQ(httpSend(request).failure, fetchText::kReplyTooLong);
}

TEST_F(HttpSendTest, OnlyHttpAndHttpsAreSent) {
    HttpRequest request = Post("/echo");
    // The last address has a host and a port but no scheme, and it is refused like the others
    // instead of being taken as http.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "127.0.0.1:6800/jsonrpc"}) {
        request.url = url;
        EXPECT_EQ(httpSend(request).failure, fetchText::kUnsupportedScheme) << url;
    }
}

} // namespace
} // namespace pianta
