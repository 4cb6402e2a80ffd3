// The aria2 adapter against aria2c from Debian, its JSON-RPC on a free port with an RPC secret.

#include "DaemonTestSupport.h"

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace pianta {
namespace {

using test::madeUpMagnet;
using test::StatusesOf;

constexpr const char* kSecret = test::kAria2Secret;

class Aria2Test : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        PIANTA_REQUIRE_PROGRAM("aria2c");
        ASSERT_TRUE(scratch_.isValid());
        test::startAria2(aria2_, scratch_.path());
        ASSERT_TRUE(aria2_.running()) << aria2_.problem;
    }

    std::string Address() const { return aria2_.address; }

    std::unique_ptr<DownloadClient> Client(const std::string& secret) {
        MadeClient made = makeDownloadClient({ClientKind::Aria2, Address(), "", secret});
        EXPECT_TRUE(made.client) << made.problem;
        return std::move(made.client);
    }

    // The waiting downloads through aria2's own tellWaiting.
    QJsonArray Waiting() {
        const HttpResponse reply = test::postJson(
            Address(),
            std::string(R"({"jsonrpc":"2.0","id":"t","method":"aria2.tellWaiting","params":["token:)") +
                kSecret + R"(",0,1000,["infoHash","status","dir"]]})");
        EXPECT_TRUE(reply.ok) << reply.failure;
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body))
            .object()
            .value("result")
            .toArray();
    }

    QTemporaryDir scratch_;
    test::RunningClient aria2_;
};

TEST_F(Aria2Test, AddsLinksPausedInOneMulticallAndKnowsTheOnesItHas) {
    std::unique_ptr<DownloadClient> client = Client(kSecret);
    const ConnectionCheck check = client->testConnection({});
    ASSERT_TRUE(check.ok()) << check.message;
    EXPECT_TRUE(check.version.starts_with("aria2 1.")) << check.version;

    const std::string folder = scratch_.path().toStdString() + "/电影";
    const AddReport report = client->add(
        std::vector{madeUpMagnet(1, "a2"), madeUpMagnet(2, "a2"), madeUpMagnet(2, "a2"), std::string("x:y")},
        {folder, "", true}, {});
    EXPECT_EQ(StatusesOf(report),
              (std::vector{AddStatus::Added, AddStatus::Added, AddStatus::AlreadyThere, AddStatus::Failed}));
    QJsonArray waiting = Waiting();
    ASSERT_EQ(waiting.size(), 2);
    for (const QJsonValue& download : waiting) {
        EXPECT_EQ(download.toObject().value("status").toString(), "paused");
        EXPECT_EQ(download.toObject().value("dir").toString().toStdString(), folder);
    }

    // aria2 itself would take a link it has again; the adapter does not send it.
    const AddReport again =
        Client(kSecret)->add(std::vector{madeUpMagnet(1, "a2"), madeUpMagnet(3, "a2")}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(again), (std::vector{AddStatus::AlreadyThere, AddStatus::Added}));
    EXPECT_EQ(Waiting().size(), 3);
}

// aria2 answers a wrong secret only after a pause of its own (against guessing), so once is enough.
TEST_F(Aria2Test, AWrongSecretIsTold) {
    const AddReport report = Client("wrong")->add(std::vector{madeUpMagnet(1, "bad")}, {}, {});
    EXPECT_EQ(report.connection.fault, ClientFault::WrongSecret);
    ASSERT_EQ(report.links.size(), 1u);
    EXPECT_EQ(report.links[0].reason, clientText::kWrongToken);
    EXPECT_TRUE(Waiting().isEmpty());
}

// aria2 fetches the torrent address and follows it into the torrent's own download.
TEST_F(Aria2Test, ATorrentAddressIsFetchedAndAddedOnce) {
    test::TorrentSite site;
    const std::string address = site.Serve(test::madeUpTorrent(1, "a2-url"));
    const AddReport report = Client(kSecret)->add(std::vector{address}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(report), std::vector{AddStatus::Added}) << report.links[0].reason;
    const AddReport again = Client(kSecret)->add(std::vector{address}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(again), std::vector{AddStatus::AlreadyThere});
}

} // namespace
} // namespace pianta
