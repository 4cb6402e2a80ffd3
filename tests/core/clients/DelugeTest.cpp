// The Deluge adapter against deluged and deluge-web from Debian: the web interface logged in with its
// password, not connected to the daemon at first (the adapter connects it), gzip replies.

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

constexpr const char* kWebPassword = test::kDelugePassword;

class DelugeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        PIANTA_REQUIRE_PROGRAM("deluged");
        PIANTA_REQUIRE_PROGRAM("deluge-web");
        ASSERT_TRUE(scratch_.isValid());
        test::startDeluge(deluge_, scratch_.path());
        ASSERT_TRUE(deluge_.running()) << deluge_.problem;
    }

    std::string Address() const { return deluge_.address; }

    std::unique_ptr<DownloadClient> Client(const std::string& password) {
        MadeClient made = makeDownloadClient({ClientKind::Deluge, Address(), "", password});
        EXPECT_TRUE(made.client) << made.problem;
        return std::move(made.client);
    }

    // The torrents the daemon holds, through the web interface's core.get_torrents_status.
    QJsonObject Listed() {
        const std::string json = Address() + "/json";
        const HttpResponse login = test::postJson(json, std::string(R"({"method":"auth.login","params":[")") +
                                                            kWebPassword + R"("],"id":1})");
        const std::string cookie = login.header("Set-Cookie").substr(0, login.header("Set-Cookie").find(';'));
        const HttpResponse reply = test::postJson(
            json,
            R"({"method":"core.get_torrents_status","params":[{},["state","download_location"]],"id":2})", {},
            cookie);
        EXPECT_TRUE(reply.ok) << reply.failure;
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body))
            .object()
            .value("result")
            .toObject();
    }

    QTemporaryDir scratch_;
    test::RunningClient deluge_;
};

TEST_F(DelugeTest, ConnectsTheWebInterfaceAddsLinksPausedAndKnowsTheOnesItHas) {
    std::unique_ptr<DownloadClient> client = Client(kWebPassword);
    const ConnectionCheck check = client->testConnection({});
    ASSERT_TRUE(check.ok()) << check.message;
    EXPECT_TRUE(check.version.starts_with("Deluge 2.")) << check.version;

    const std::string folder = scratch_.path().toStdString() + "/电影";
    const AddReport report =
        client->add(std::vector{madeUpMagnet(1, "dl"), madeUpMagnet(2, "dl"), madeUpMagnet(1, "dl"),
                                std::string("javascript:alert(1)")},
                    {folder, "", true}, {});
    EXPECT_EQ(StatusesOf(report),
              (std::vector{AddStatus::Added, AddStatus::Added, AddStatus::AlreadyThere, AddStatus::Failed}))
        << report.connection.message << " / " << report.links[0].reason;
    const QJsonObject listed = Listed();
    ASSERT_EQ(listed.size(), 2);
    for (int n : {1, 2}) {
        const QJsonObject torrent =
            listed.value(QString::fromStdString(test::infoHashOf(n, "dl"))).toObject();
        EXPECT_EQ(torrent.value("state").toString(), "Paused");
        EXPECT_EQ(torrent.value("download_location").toString().toStdString(), folder);
    }
    const AddReport again = Client(kWebPassword)->add(std::vector{madeUpMagnet(2, "dl")}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(again), std::vector{AddStatus::AlreadyThere});
}

TEST_F(DelugeTest, AWrongPasswordIsTold) {
    const ConnectionCheck check = Client("wrong")->testConnection({});
    EXPECT_EQ(check.fault, ClientFault::WrongSecret);
    EXPECT_EQ(check.message, clientText::kWrongPassword);
}

// With its daemon gone the web interface has nothing to connect to: said so, not a wrong password.
TEST_F(DelugeTest, NoDaemonToConnectToIsTold) {
    deluge_.daemon.stop();
    const AddReport report = Client(kWebPassword)->add(std::vector{madeUpMagnet(1, "gone")}, {}, {});
    EXPECT_EQ(report.connection.fault, ClientFault::NoDaemon) << report.connection.message;
    ASSERT_EQ(report.links.size(), 1u);
    EXPECT_EQ(report.links[0].reason, clientText::kNoDaemon);
}

TEST_F(DelugeTest, ATorrentAddressIsFetchedAndAdded) {
    test::TorrentSite site;
    const test::MadeUpTorrent torrent = test::madeUpTorrent(1, "dl-url");
    const AddReport report = Client(kWebPassword)->add(std::vector{site.Serve(torrent)}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(report), std::vector{AddStatus::Added}) << report.links[0].reason;
    EXPECT_TRUE(Listed().contains(QString::fromStdString(torrent.infoHash)));
}

} // namespace
} // namespace pianta
