// The Transmission adapter against transmission-daemon from Debian (RPC version 16), with and without
// RPC authentication and across a restart of the daemon; the JSON-RPC 2.0 form of RPC version 18, which
// Debian's daemon does not speak, against a local server that answers as that form is specified.

#include "DaemonTestSupport.h"

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientTexts.h"

#include "support/ClientLinks.h"
#include "support/LocalServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace pianta {
namespace {

using test::madeUpMagnet;
using test::StatusesOf;

constexpr const char* kUser = test::kTransmissionUser;
constexpr const char* kPassword = test::kTransmissionPassword;

// Holds one daemon, its folder and the mode it was last started in. A test calls Start() before
// the other helpers, and may call it again after stopping the daemon to get a restart at the same
// address.
class TransmissionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        PIANTA_REQUIRE_PROGRAM("transmission-daemon");
        ASSERT_TRUE(scratch_.isValid());
    }

    // Again on the same port after a stop: the daemon restarted.
    void Start(bool authentication) {
        // Remembered so that Client() and Listed() send credentials that fit the daemon's mode.
        authentication_ = authentication;
        // Passing the port held from the previous run keeps the address unchanged, so an adapter
        // made before a restart can still reach the daemon.
        test::startTransmission(transmission_, scratch_.path(), authentication, transmission_.port);
        ASSERT_TRUE(transmission_.running()) << transmission_.problem;
    }

    std::string Address() const { return transmission_.address; }

    std::unique_ptr<DownloadClient> Client(const std::string& password) {
        MadeClient made =
            makeDownloadClient({ClientKind::Transmission, Address(), authentication_ ? kUser : "", password});
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(made.client) << made.problem;
        return std::move(made.client);
    }

    // The torrents the daemon lists, through its own torrent-get: hash -> fields.
    std::map<std::string, QJsonObject> Listed() {
        const std::string url = Address();
        HttpRequest request;
        request.method = "POST";
        request.url = url;
        request.userName = authentication_ ? kUser : "";
        request.password = authentication_ ? kPassword : "";
        request.body =
            R"({"method":"torrent-get","arguments":{"fields":["hashString","status","downloadDir"]}})";
        // Sent without a session id on purpose: Transmission refuses it with a 409 whose header
        // carries the current id, and the second request repeats the call with that id. As the id
        // is asked for anew in each call, Listed() also works after a restart.
        HttpResponse reply = httpSend(request);
        request.headers = {"X-Transmission-Session-Id: " + reply.header("X-Transmission-Session-Id")};
        reply = httpSend(request);
        // Checks the second reply alone, because the first is expected to be refused.
        EXPECT_TRUE(reply.ok) << reply.failure;
        std::map<std::string, QJsonObject> listed;
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
        for (const QJsonValue& torrent : answer.value("arguments").toObject().value("torrents").toArray())
            listed[torrent.toObject().value("hashString").toString().toStdString()] = torrent.toObject();
        return listed;
    }

    // Comes before the daemon so that it is destroyed after it, and the folder is there as long as
    // the RunningClient is.
    QTemporaryDir scratch_;
    test::RunningClient transmission_;
    bool authentication_ = false;
};

TEST_F(TransmissionTest, AddsLinksPausedAndTellsTheDuplicatesWithAuthentication) {
    Start(true);
    std::unique_ptr<DownloadClient> client = Client(kPassword);
    const ConnectionCheck check = client->testConnection({});
    ASSERT_TRUE(check.ok()) << check.message;
    EXPECT_TRUE(check.version.starts_with("Transmission 3.")) << check.version;

    const std::string salt = "tr";
    const AddOptions options{scratch_.path().toStdString() + "/电影", "", true};
    // Link 2 repeats link 0 within the call, and the last link names no info-hash, so the daemon
    // itself has to refuse it.
    const AddReport report = client->add(std::vector{madeUpMagnet(1, salt), madeUpMagnet(2, salt),
                                                     madeUpMagnet(1, salt), std::string("magnet:?dn=x")},
                                         options, {});
    EXPECT_EQ(StatusesOf(report),
              (std::vector{AddStatus::Added, AddStatus::Added, AddStatus::AlreadyThere, AddStatus::Failed}));
    // The daemon's own words for a magnet link without an info-hash.
    EXPECT_TRUE(report.links[3].reason.starts_with(clientText::kClientSays)) << report.links[3].reason;

    // Read once, without polling: the daemon's answer to an add already says what became of the
    // torrent, unlike qBittorrent's.
    const std::map<std::string, QJsonObject> listed = Listed();
    ASSERT_EQ(listed.size(), 2u);
    for (int n : {1, 2}) {
        const QJsonObject torrent = listed.at(test::infoHashOf(n, salt));
        // The default of -1 matters: a missing status would otherwise read as 0, which is
        // Transmission's number for a stopped torrent.
        EXPECT_TRUE(test::isPausedTransmissionStatus(torrent.value("status").toInt(-1)))
            << "status " << torrent.value("status").toInt(-1);
        EXPECT_EQ(torrent.value("downloadDir").toString().toStdString(), options.savePath);
    }

    // A separate adapter with its own credentials, so the working one above plays no part in this
    // answer.
    const ConnectionCheck wrong = Client("wrong")->testConnection({});
    EXPECT_EQ(wrong.fault, ClientFault::WrongSecret);
    EXPECT_EQ(wrong.message, clientText::kWrongPassword);
}

// The daemon restarted between two pushes hands out a new session id (a 409 again): the adapter takes
// it and goes on, without being told.
TEST_F(TransmissionTest, ANewSessionIdAfterARestartIsTakenWithoutAuthentication) {
    Start(false);
    int conflicts = 0;
    // Passes requests on unchanged and counts the 409 replies, which the adapter deals with itself
    // and does not report.
    HttpSender send = [&conflicts](const HttpRequest& request, std::stop_token stop) {
        HttpResponse response = httpSend(request, std::move(stop));
        if (response.status == 409) ++conflicts;
        return response;
    };
    // Built here and not through Client(), which takes no sender. The same adapter must stay in
    // use across the restart, because the stale session id it holds is what the test is about.
    MadeClient made = makeDownloadClient({ClientKind::Transmission, Address(), "", ""}, send);
    ASSERT_TRUE(made.client);
    EXPECT_EQ(StatusesOf(made.client->add(std::vector{madeUpMagnet(1, "restart")}, {"", "", true}, {})),
              std::vector{AddStatus::Added});
    // The first request had no id and was refused once; the requests after it carried the id they
    // were given.
    EXPECT_EQ(conflicts, 1);
    transmission_.daemon.stop();
    // The port comes from transmission_, so the address inside the adapter still holds.
    Start(false);
    const AddReport report = made.client->add(
        std::vector{madeUpMagnet(2, "restart"), madeUpMagnet(2, "restart")}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(report), (std::vector{AddStatus::Added, AddStatus::AlreadyThere}))
        << report.connection.message;
    // One more than before the restart: the stale id is refused once, and the new one then serves
    // for both links.
    EXPECT_EQ(conflicts, 2);
    EXPECT_EQ(Listed().count(test::infoHashOf(2, "restart")), 1u);
}

// Transmission 4.1's JSON-RPC 2.0 form, as its RPC specification gives it: session-get announces
// rpc-version 18, torrent_add takes snake_case parameters and answers torrent_added or
// torrent_duplicate in result, or a JSON-RPC error object.
class TransmissionJsonRpcTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        // Plays the daemon's side: first the session id handshake, then session-get in the older
        // form, then torrent_add in the JSON-RPC form.
        server_.routes().Post("/transmission/rpc", [this](const httplib::Request& req,
                                                          httplib::Response& res) {
            // The handler runs on the server's threads while the test body reads added_ on its
            // own, so both take the lock.
            const std::lock_guard lock(mutex_);
            if (req.get_header_value("X-Transmission-Session-Id") != "s-1") {
                res.status = 409;
                res.set_header("X-Transmission-Session-Id", "s-1");
                return;
            }
            const QJsonObject call = QJsonDocument::fromJson(QByteArray::fromStdString(req.body)).object();
            const QString method = call.value("method").toString();
            // Answered with arguments and result, the older reply form: the adapter has to ask
            // before it knows the version, and rpc-version 18 in this reply is what should make it
            // change form.
            if (method == "session-get") {
                res.set_content(
                    R"json({"arguments":{"rpc-version":18,"version":"4.1.0 (test)"},"result":"success"})json",
                    "application/json");
                return;
            }
            const QJsonObject params = call.value("params").toObject();
            QJsonObject reply{{"jsonrpc", "2.0"}, {"id", call.value("id")}};
            // An add in the older form, with method torrent-add and no jsonrpc member, ends here
            // as an error, so the test cannot pass unless the adapter really switches. The code
            // -32601 is JSON-RPC's own for an unknown method.
            if (call.value("jsonrpc").toString() != "2.0" || method != "torrent_add") {
                reply.insert("error", QJsonObject{{"code", -32601}, {"message", "Method not found"}});
            } else if (!params.value("filename").toString().contains("urn:btih:")) {
                // The general message and the errorString differ, so the test can tell which of
                // the two the adapter hands on.
                reply.insert("error",
                             QJsonObject{{"code", 3},
                                         {"message", "invalid or corrupt torrent file"},
                                         {"data", QJsonObject{{"errorString", "unrecognized info"}}}});
            } else {
                // Takes what follows the first "urn:btih:" and cuts it to the 40 hex digits of an
                // info-hash, so "urn:btih:<hash>&dn=x" gives just the hash.
                const QString hash = params.value("filename").toString().section("urn:btih:", 1).left(40);
                // Must be looked up before the insert below, or a first add would be answered as a
                // duplicate too.
                const bool known = added_.contains(hash);
                // A repeated hash replaces the stored parameters and leaves the size alone, so the
                // first link and its repeat are both answered with id 1.
                added_.insert(hash, params);
                reply.insert("result",
                             QJsonObject{{known ? "torrent_duplicate" : "torrent_added",
                                          QJsonObject{{"hash_string", hash}, {"id", added_.size()}}}});
            }
            res.set_content(QJsonDocument(reply).toJson().toStdString(), "application/json");
        });
        // Started after the route is in place, so no request can arrive before there is a handler.
        ASSERT_TRUE(server_.Start());
    }

    test::LocalServer server_;
    std::mutex mutex_;
    QMap<QString, QJsonObject> added_;
};

TEST_F(TransmissionJsonRpcTest, FromVersion18LinksGoInTheJsonRpcForm) {
    MadeClient made = makeDownloadClient({ClientKind::Transmission, server_.Url(""), "", ""});
    ASSERT_TRUE(made.client);
    const ConnectionCheck check = made.client->testConnection({});
    // Put together from the session-get reply: its version text "4.1.0 (test)" and its rpc-version
    // 18.
    EXPECT_EQ(check.version, "Transmission 4.1.0 (test) (RPC 18)") << check.message;
    const AddReport report = made.client->add(
        std::vector{madeUpMagnet(1, "v18"), madeUpMagnet(1, "v18"), std::string("magnet:?dn=no-hash")},
        {"/srv/电影", "film", true}, {});
    EXPECT_EQ(StatusesOf(report),
              (std::vector{AddStatus::Added, AddStatus::AlreadyThere, AddStatus::Failed}));
    // The more exact errorString is expected after the prefix, not the general "invalid or corrupt
    // torrent file".
    EXPECT_EQ(report.links[2].reason, std::string(clientText::kClientSays) + "unrecognized info");
    const std::lock_guard lock(mutex_);
    // Three links leave one entry: the second has the first one's hash and the third was refused
    // before the insert.
    ASSERT_EQ(added_.size(), 1);
    const QJsonObject params = added_.first();
    EXPECT_EQ(params.value("download_dir").toString(), "/srv/电影");
    EXPECT_EQ(params.value("paused").toBool(), true);
    // The single category of the options travels as a list of labels with one element.
    EXPECT_EQ(params.value("labels").toArray(), QJsonArray{"film"});
}

TEST_F(TransmissionTest, ATorrentAddressIsFetchedAndAdded) {
    Start(false);
    test::TorrentSite site;
    const test::MadeUpTorrent torrent = test::madeUpTorrent(1, "tr-url");
    const std::string address = site.Serve(torrent);
    // The same address twice: an address is no info-hash, so the second is expected to be told as
    // a duplicate once the file behind it is known.
    const AddReport report = Client("")->add(std::vector{address, address}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(report), (std::vector{AddStatus::Added, AddStatus::AlreadyThere}))
        << report.links[0].reason;
    EXPECT_EQ(Listed().count(torrent.infoHash), 1u);
}

} // namespace
} // namespace pianta
