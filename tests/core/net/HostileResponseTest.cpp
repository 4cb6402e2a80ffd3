// Responses a hostile or broken server sends, each from a raw socket on 127.0.0.1: the request fails
// at once with a reason the user can read, and nothing of the response is taken for a page.

#include "core/net/FetchTexts.h"
#include "core/net/HttpClient.h"
#include "core/net/PageFetch.h"
#include "support/RawServer.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdio>
#include <string>

namespace pianta {
namespace {

using test::RawConnection;
using test::RawServer;

constexpr std::string_view kPage = "<html>青鸾片台</html>";

// A header line of a plain length, repeated for ever (until the client hangs up).
void SendForever(RawConnection& connection, std::string_view line) {
    std::string lines;
    while (lines.size() < 64 * 1024)
        lines += line;
    while (connection.Send(lines)) {
    }
}

// text as one chunk of a chunked body.
std::string Chunk(std::string_view text) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", text.size());
    return size + std::string(text) + "\r\n";
}

std::string Headers(std::size_t count, std::string_view line) {
    std::string headers;
    for (std::size_t i = 0; i < count; ++i)
        headers += line;
    return headers;
}

struct HostileCase {
    const char* name;
    RawServer::Answer answer;
    const char* failure;
};

class HostileResponseTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A proxy in the environment must not carry the requests meant for the local server.
        qputenv("no_proxy", "127.0.0.1");
        qputenv("NO_PROXY", "127.0.0.1");
    }
};

TEST_F(HostileResponseTest, RefusedResponsesFailWithTheirReason) {
    const HostileCase cases[] = {
        {"endless headers",
         [](RawConnection& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n");
             SendForever(c, "X-Filler: abcdefghijklmnopqrstuvwxyz0123456789\r\n");
         },
         fetchText::kHeadersTooLong},
        {"endless trailers after the last chunk",
         [](RawConnection& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n"
                    "5\r\nhello\r\n0\r\n");
             SendForever(c, "X-Trailer: abcdefghijklmnopqrstuvwxyz0123456789\r\n");
         },
         fetchText::kHeadersTooLong},
        {"one header line of 1 MiB",
         [](RawConnection& c) {
             c.Send("HTTP/1.1 200 OK\r\nX-Big: " + std::string(1024 * 1024, 'a') +
                    "\r\nContent-Length: 5\r\n\r\nhello");
         },
         fetchText::kHeadersTooLong},
        {"10,000 Set-Cookie headers",
         [](RawConnection& c) {
             c.Send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n" +
                    Headers(10'000, "Set-Cookie: session=0123456789; Path=/\r\n") +
                    "Content-Length: 5\r\n\r\nhello");
         },
         fetchText::kHeadersTooLong},
        {"a gzip body the request did not ask for",
         [](RawConnection& c) {
             // "<html></html>", gzipped.
             const std::string gzip(
                 "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xb3\xc9\x28\xc9\xcd\xb1\xb3\xd1\x07"
                 "\x53\x00\x1f\x87\x1b\x60\x0d\x00\x00\x00",
                 29);
             c.Send(
                 "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\nContent-Length: " +
                 std::to_string(gzip.size()) + "\r\n\r\n" + gzip);
         },
         fetchText::kUnaskedEncoding},
        {"a br error page the request did not ask for",
         [](RawConnection& c) {
             c.Send("HTTP/1.1 404 Not Found\r\nContent-Encoding: br\r\nContent-Length: "
                    "4\r\n\r\n\x0b\x01\x80\x03");
         },
         "HTTP 404"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(c.answer);
        ASSERT_TRUE(server.listening());
        const HttpResponse response = httpGet(server.Url("/"));
        EXPECT_FALSE(response.ok);
        EXPECT_EQ(response.failure, c.failure);
        EXPECT_EQ(response.body, "");
        const FetchedPage page = fetchPage(server.Url("/"));
        EXPECT_EQ(page.failure, c.failure);
        EXPECT_EQ(page.text, "");
    }
}

TEST_F(HostileResponseTest, HeadersAndTrailersWithinTheCapAreAccepted) {
    // 200 KiB of headers, and trailers after the last chunk: unusual, and still a page.
    const std::string headers =
        Headers(200 * 1024 / 50, "X-Filler: abcdefghijklmnopqrstuvwxyz01234567890\r\n");
    RawServer server([&headers](RawConnection& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Encoding: identity\r\n" +
               headers + "Transfer-Encoding: chunked\r\n\r\n" + Chunk(kPage) +
               "0\r\nX-Checksum: 1\r\nX-Checksum: 2\r\n\r\n");
    });
    ASSERT_TRUE(server.listening());
    const HttpResponse response = httpGet(server.Url("/"));
    EXPECT_TRUE(response.ok) << response.failure;
    EXPECT_EQ(response.body, kPage);
}

TEST_F(HostileResponseTest, NoTextOfLibcurlReachesTheUser) {
    // A reply that is not HTTP at all.
    RawServer server([](RawConnection& c) { c.Send("SSH-2.0-OpenSSH_9.2\r\n\r\n"); });
    ASSERT_TRUE(server.listening());
    const HttpResponse response = httpGet(server.Url("/"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.failure, fetchText::kUnreadableAnswer);
}

} // namespace
} // namespace pianta
