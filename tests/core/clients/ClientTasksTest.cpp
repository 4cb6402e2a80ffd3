// A client's calls on the task runner: the result comes back on the UI thread, once, and not at all
// to a receiver that is gone.

#include "core/clients/ClientTasks.h"

#include "core/async/WorkerThreads.h"
#include "core/clients/ClientFactory.h"

#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace pianta {
namespace {

constexpr int kWaitMs = 10000;

// aria2's answers to a push: nothing held, then every link added.
HttpResponse Aria2Answer(const HttpRequest& request, std::atomic<int>& calls) {
    ++calls;
    HttpResponse response;
    response.arrived = response.ok = true;
    response.status = 200;
    if (request.body.find("tellActive") != std::string::npos)
        response.body = R"({"jsonrpc":"2.0","id":"pianta","result":[[[]],[[]],[[]]]})";
    else if (request.body.find("getVersion") != std::string::npos)
        response.body = R"({"jsonrpc":"2.0","id":"pianta","result":{"version":"1.36.0"}})";
    else
        response.body = R"({"jsonrpc":"2.0","id":"pianta","result":[["g1"],["g2"]]})";
    return response;
}

class ClientTasksTest : public ::testing::Test {
  protected:
    std::shared_ptr<ClientSession> Session() {
        MadeClient made = makeDownloadClient({ClientKind::Aria2, "http://127.0.0.1:6800/jsonrpc", "", "t"},
                                             [this](const HttpRequest& request, std::stop_token) {
                                                 EXPECT_NE(QThread::currentThread(), qApp->thread());
                                                 return Aria2Answer(request, calls_);
                                             });
        return std::make_shared<ClientSession>(std::move(made.client));
    }

    WorkerThreads runner_;
    std::atomic<int> calls_{0};
};

TEST_F(ClientTasksTest, ResultsComeBackOnTheUiThread) {
    QObject receiver;
    std::optional<AddReport> report;
    std::optional<ConnectionCheck> check;
    const std::shared_ptr<ClientSession> session = Session();
    TaskHandle test = testConnectionInBackground(runner_, &receiver, session, [&](ConnectionCheck result) {
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        check = std::move(result);
    });
    TaskHandle push = addLinksInBackground(runner_, &receiver, session,
                                           {"magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567",
                                            "magnet:?xt=urn:btih:1123456789abcdef0123456789abcdef01234567"},
                                           {}, [&](AddReport result) {
                                               EXPECT_EQ(QThread::currentThread(), qApp->thread());
                                               report = std::move(result);
                                           });
    ASSERT_TRUE(QTest::qWaitFor([&] { return report && check; }, kWaitMs));
    EXPECT_EQ(check->version, "aria2 1.36.0");
    ASSERT_EQ(report->links.size(), 2u);
    EXPECT_EQ(report->links[0].status, AddStatus::Added);
    EXPECT_EQ(report->links[1].status, AddStatus::Added);
    EXPECT_FALSE(push.active());
}

TEST_F(ClientTasksTest, AReceiverThatIsGoneGetsNothing) {
    WorkerThreads oneThread(1); // the two results come back in the order asked
    const std::shared_ptr<ClientSession> session = Session();
    auto receiver = std::make_unique<QObject>();
    bool delivered = false;
    TaskHandle push = addLinksInBackground(oneThread, receiver.get(), session,
                                           {"magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567"},
                                           {}, [&](AddReport) { delivered = true; });
    receiver.reset();
    QObject later;
    bool laterDelivered = false;
    TaskHandle test = testConnectionInBackground(oneThread, &later, session,
                                                 [&](ConnectionCheck) { laterDelivered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return laterDelivered; }, kWaitMs));
    EXPECT_EQ(calls_, 3) << "the push itself ran";
    EXPECT_FALSE(delivered);
}

} // namespace
} // namespace pianta
