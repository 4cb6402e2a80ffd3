// The site over HTTP as the program's page source: pages decoded, pictures as they came or why not, and
// the requests of several workers going out on the connections the pool keeps open, one for each
// request at once rather than one a page.

#include "core/net/ConnectionPool.h"
#include "core/net/HttpPageSource.h"

#include "support/LocalServer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace pianta {
namespace {

using test::LocalServer;

class HttpPageSourceTest : public testing::Test {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        server_.routes().Get(R"(/d/(\w+))",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 {
                                     const std::lock_guard lock(mutex_);
                                     clients_.insert(request.remote_port);
                                 }
                                 response.set_content("<html>" + request.matches[1].str() + " 青鸾</html>",
                                                      "text/html; charset=utf-8");
                             });
        server_.routes().Get("/picture.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string("\x89PNG\r\n", 6), "image/png");
        });
        server_.routes().Get("/missing.png", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
        });
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override { server_.Stop(); }

    LocalServer server_;
    std::mutex mutex_;
    std::set<int> clients_;
};

TEST_F(HttpPageSourceTest, PagesAndPicturesComeAsTheyCameOrSayWhyNot) {
    HttpPageSource pages;
    const FetchedPage page = pages.page(server_.Url("/d/a1"), {});
    EXPECT_EQ(page.failure, "");
    EXPECT_EQ(page.text, "<html>a1 青鸾</html>");
    const FetchedBytes picture = pages.picture(server_.Url("/picture.png"), {});
    EXPECT_EQ(picture.failure, "");
    EXPECT_EQ(picture.bytes, std::string("\x89PNG\r\n", 6));
    EXPECT_FALSE(picture.truncated);
    const FetchedBytes missing = pages.picture(server_.Url("/missing.png"), {});
    EXPECT_EQ(missing.failure, "HTTP 404");
    EXPECT_EQ(missing.bytes, "");
}

TEST_F(HttpPageSourceTest, SeveralWorkersRequestsGoOutOnConnectionsKeptOpen) {
    ConnectionPool connections;
    HttpPageSource pages(&connections);
    // Six workers (a bulk copy's detail pages at once), three pages each.
    constexpr int kWorkers = 6;
    std::vector<std::thread> workers;
    for (int worker = 0; worker < kWorkers; ++worker)
        workers.emplace_back([&, worker] {
            for (int page = 0; page < 3; ++page)
                EXPECT_EQ(pages.page(server_.Url("/d/p" + std::to_string(worker * 3 + page)), {}).failure,
                          "");
        });
    for (std::thread& worker : workers)
        worker.join();
    const std::lock_guard lock(mutex_);
    EXPECT_LE(clients_.size(), static_cast<std::size_t>(kWorkers)) << "one connection for each page at once";
    EXPECT_EQ(connections.connectionsOpened(), static_cast<long>(clients_.size()));
}

} // namespace
} // namespace pianta
