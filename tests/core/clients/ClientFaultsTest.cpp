// What each adapter makes of a server that is not a well-behaved client: HTML, garbage, a reply past the
// limit, a redirect elsewhere, nothing listening, a session id asked for again and again, a server that
// never answers. Each gives its reason, in time, after a bounded number of calls.

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientTexts.h"
#include "core/net/FetchTexts.h"

#include "support/LocalServer.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace pianta {
namespace {

using test::LocalServer;

enum class Answer { Html, Garbage, TooLong, RedirectElsewhere, SessionIdAgain, Stall };

constexpr ClientKind kKinds[] = {ClientKind::QBittorrent, ClientKind::Transmission, ClientKind::Aria2,
                                 ClientKind::Deluge};
constexpr auto kBoundedWait = std::chrono::seconds(15);

class ClientFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        const auto handler = [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            switch (answer_.load()) {
            case Answer::Html:
                res.set_content("<!DOCTYPE html><html><body>Router login</body></html>", "text/html");
                break;
            case Answer::Garbage:
                res.set_content(std::string("\x01\xff{\"result\":", 12), "application/json");
                break;
            case Answer::TooLong:
                res.set_content(std::string(ClientLimits::kMaxReplyBytes + 1, '['), "application/json");
                break;
            case Answer::RedirectElsewhere:
                res.status = 307;
                res.set_header("Location", other_.Url("/"));
                break;
            case Answer::SessionIdAgain:
                res.status = 409;
                res.set_header("X-Transmission-Session-Id", "id-" + std::to_string(requests_.load()));
                break;
            case Answer::Stall: {
                std::unique_lock lock(mutex_);
                stalled_ = true;
                changed_.notify_all();
                changed_.wait_for(lock, kBoundedWait, [this] { return released_; });
                break;
            }
            }
        };
        server_.routes().Get(".*", handler);
        server_.routes().Post(".*", handler);
        other_.routes().Post(".*", [this](const httplib::Request&, httplib::Response&) { ++otherRequests_; });
        ASSERT_TRUE(server_.Start());
        ASSERT_TRUE(other_.Start());
    }

    void TearDown() override {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

    std::unique_ptr<DownloadClient> Client(ClientKind kind, const std::string& address) {
        MadeClient made = makeDownloadClient({kind, address, "admin", "hunter2-secret"});
        EXPECT_TRUE(made.client) << made.problem;
        return std::move(made.client);
    }

    LocalServer server_;
    LocalServer other_;
    std::atomic<Answer> answer_{Answer::Html};
    std::atomic<int> requests_{0};
    std::atomic<int> otherRequests_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stalled_ = false;
    bool released_ = false;
};

TEST_F(ClientFaultsTest, ServersThatAreNoClientSayWhatIsWrong) {
    const struct {
        Answer answer;
        ClientFault fault;
        std::string message; // "" for "not a client of that kind"
    } cases[] = {
        {Answer::Html, ClientFault::NotThatClient, ""},
        {Answer::Garbage, ClientFault::NotThatClient, ""},
        {Answer::TooLong, ClientFault::BadReply,
         std::string(clientText::kClientError) + fetchText::kReplyTooLong},
        {Answer::RedirectElsewhere, ClientFault::BadAddress,
         fetchText::kRedirectElsewhere + std::string("http://127.0.0.1:") + std::to_string(other_.port())},
    };
    for (const auto& c : cases) {
        answer_ = c.answer;
        for (ClientKind kind : kKinds) {
            SCOPED_TRACE(std::string(clientName(kind)) + " answer " +
                         std::to_string(static_cast<int>(c.answer)));
            const std::string expected =
                c.message.empty() ? clientText::kNotThatClient + std::string(clientName(kind)) : c.message;
            const ConnectionCheck check = Client(kind, server_.Url(""))->testConnection({});
            EXPECT_EQ(check.fault, c.fault);
            EXPECT_EQ(check.message, expected);
            const AddReport report =
                Client(kind, server_.Url(""))
                    ->add(
                        std::vector<std::string>{
                            "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567"},
                        {}, {});
            ASSERT_EQ(report.links.size(), 1u);
            EXPECT_EQ(report.links[0].status, AddStatus::Failed);
            EXPECT_EQ(report.links[0].reason, expected);
            EXPECT_EQ(report.links[0].reason.find("hunter2"), std::string::npos);
        }
    }
    EXPECT_EQ(otherRequests_, 0) << "a call followed the redirect to another server";
}

TEST_F(ClientFaultsTest, NothingListeningIsToldAsUnreachable) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(other_.port());
    other_.Stop();
    for (ClientKind kind : kKinds) {
        const ConnectionCheck check = Client(kind, closed)->testConnection({});
        EXPECT_EQ(check.fault, ClientFault::Unreachable) << clientName(kind);
        EXPECT_EQ(check.message, std::string(clientText::kUnreachable) + fetchText::kCannotConnect);
    }
}

TEST_F(ClientFaultsTest, ASessionIdAskedForAgainAndAgainEndsAfterOneRepeat) {
    answer_ = Answer::SessionIdAgain;
    const ConnectionCheck check = Client(ClientKind::Transmission, server_.Url(""))->testConnection({});
    EXPECT_EQ(check.message, clientText::kSessionIdAgain);
    EXPECT_EQ(requests_, 2);
}

// A client that never answers holds only its worker, and a stop request ends the call at once.
TEST_F(ClientFaultsTest, AStopRequestEndsACallThatHangs) {
    answer_ = Answer::Stall;
    for (ClientKind kind : kKinds) {
        SCOPED_TRACE(clientName(kind));
        stalled_ = false;
        std::stop_source stop;
        std::unique_ptr<DownloadClient> client = Client(kind, server_.Url(""));
        std::thread waiter([&] {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, kBoundedWait, [this] { return stalled_; });
            stop.request_stop();
        });
        const AddReport report = client->add(
            std::vector<std::string>{"magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567"}, {},
            stop.get_token());
        waiter.join();
        EXPECT_EQ(report.connection.fault, ClientFault::Cancelled);
        ASSERT_EQ(report.links.size(), 1u);
        EXPECT_EQ(report.links[0].reason, clientText::kCancelled);
    }
}

} // namespace
} // namespace pianta
