// The adapters against download clients that run already, each given by its address and secret in
// PIANTA_TEST_CLIENTS: scripts/windows-clients.sh starts the Linux daemons from Debian on 127.0.0.1
// (pianta-client-daemons) and runs this program under Wine, so that the Windows build is seen sending
// to real clients. Without the variable each test is skipped with the reason.
//
//   PIANTA_TEST_CLIENTS='[{"kind":"aria2","address":"http://127.0.0.1:6800/jsonrpc","user":"",
//                          "secret":"...","folder":"/tmp/x/aria2"}, ...]'
//
// folder is a folder on the client's machine, where it saves. Each test adds made-up magnet links
// paused, reads them back through the client's own list call, adds one it has again and one new, and
// tries a wrong secret last (qBittorrent counts it towards a ban).

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientTexts.h"
#include "support/ClientLinks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace pianta {
namespace {

using test::infoHashOf;
using test::madeUpMagnet;

constexpr const char* kVariable = "PIANTA_TEST_CLIENTS";

struct GivenClient {
    ClientConfig config;
    std::string folder;
};

// What a client lists of one torrent.
struct Listed {
    bool paused = false;
    std::string folder;
    std::string state; // the client's own word or number for it, for a failure's message
};

std::vector<AddStatus> StatusesOf(const AddReport& report) {
    std::vector<AddStatus> statuses;
    for (const LinkOutcome& outcome : report.links)
        statuses.push_back(outcome.status);
    return statuses;
}

QJsonObject ObjectOf(const HttpResponse& reply) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
}

std::string CookieOf(const HttpResponse& reply) {
    const std::string cookie = reply.header("Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

// The torrents a client lists, hash -> state, through its own API.
std::map<std::string, Listed> ListedBy(const GivenClient& given) {
    const ClientConfig& config = given.config;
    std::map<std::string, Listed> listed;
    switch (config.kind) {
    case ClientKind::Aria2: {
        // Those it runs as well as those it holds: one started against the user's wish is listed too.
        const std::string token = R"(["token:)" + config.secret + R"(",)";
        for (const std::string& call :
             {R"("aria2.tellActive","params":)" + token + R"(["infoHash","status","dir"]]})",
              R"("aria2.tellWaiting","params":)" + token + R"(0,1000,["infoHash","status","dir"]]})"}) {
            const HttpResponse reply =
                test::postJson(config.address, R"({"jsonrpc":"2.0","id":"t","method":)" + call);
            EXPECT_TRUE(reply.ok) << reply.failure;
            for (const QJsonValue& download : ObjectOf(reply).value("result").toArray())
                listed[download.toObject().value("infoHash").toString().toStdString()] = {
                    download.toObject().value("status").toString() == "paused",
                    download.toObject().value("dir").toString().toStdString(),
                    download.toObject().value("status").toString().toStdString()};
        }
        break;
    }
    case ClientKind::Transmission: {
        HttpRequest request;
        request.method = "POST";
        request.url = config.address;
        request.userName = config.userName;
        request.password = config.secret;
        request.body =
            R"({"method":"torrent-get","arguments":{"fields":["hashString","status","downloadDir"]}})";
        HttpResponse reply = httpSend(request);
        request.headers = {"X-Transmission-Session-Id: " + reply.header("X-Transmission-Session-Id")};
        reply = httpSend(request);
        EXPECT_TRUE(reply.ok) << reply.failure;
        for (const QJsonValue& torrent :
             ObjectOf(reply).value("arguments").toObject().value("torrents").toArray())
            listed[torrent.toObject().value("hashString").toString().toStdString()] = {
                test::isPausedTransmissionStatus(torrent.toObject().value("status").toInt(-1)),
                torrent.toObject().value("downloadDir").toString().toStdString(),
                std::to_string(torrent.toObject().value("status").toInt(-1))};
        break;
    }
    case ClientKind::QBittorrent: {
        HttpRequest login;
        login.method = "POST";
        login.url = config.address + "/api/v2/auth/login";
        login.headers = {"Referer: " + config.address + "/"};
        login.body = "username=" + config.userName + "&password=" + config.secret;
        HttpRequest info;
        info.url = config.address + "/api/v2/torrents/info";
        info.cookie = CookieOf(httpSend(login));
        const HttpResponse reply = httpSend(info);
        EXPECT_TRUE(reply.ok) << reply.failure;
        for (const QJsonValue& torrent :
             QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).array()) {
            const QString state = torrent.toObject().value("state").toString();
            listed[torrent.toObject().value("hash").toString().toStdString()] = {
                state == "pausedDL" || state == "stoppedDL",
                torrent.toObject().value("save_path").toString().toStdString(), state.toStdString()};
        }
        break;
    }
    case ClientKind::Deluge: {
        const std::string json = config.address + "/json";
        const HttpResponse login =
            test::postJson(json, R"({"method":"auth.login","params":[")" + config.secret + R"("],"id":1})");
        const HttpResponse reply = test::postJson(
            json,
            R"({"method":"core.get_torrents_status","params":[{},["state","download_location"]],"id":2})", {},
            CookieOf(login));
        EXPECT_TRUE(reply.ok) << reply.failure;
        const QJsonObject result = ObjectOf(reply).value("result").toObject();
        for (auto torrent = result.begin(); torrent != result.end(); ++torrent)
            listed[torrent.key().toStdString()] = {
                torrent.value().toObject().value("state").toString() == "Paused",
                torrent.value().toObject().value("download_location").toString().toStdString(),
                torrent.value().toObject().value("state").toString().toStdString()};
        break;
    }
    case ClientKind::None:
        break;
    }
    return listed;
}

// The client of kind in PIANTA_TEST_CLIENTS; the reason it is not there otherwise.
std::optional<GivenClient> Given(ClientKind kind, std::string& whyNot) {
    if (!qEnvironmentVariableIsSet(kVariable)) {
        whyNot = std::string("no running client given: ") + kVariable +
                 " names them (scripts/windows-clients.sh starts the Linux daemons and sets it)";
        return std::nullopt;
    }
    const QJsonArray clients = QJsonDocument::fromJson(qgetenv(kVariable)).array();
    for (const QJsonValue& value : clients) {
        const QJsonObject client = value.toObject();
        if (client.value("kind").toString().toStdString() != clientName(kind)) continue;
        return GivenClient{{kind, client.value("address").toString().toStdString(),
                            client.value("user").toString().toStdString(),
                            client.value("secret").toString().toStdString()},
                           client.value("folder").toString().toStdString()};
    }
    whyNot = std::string(clientName(kind)) + " is not among the clients " + kVariable + " names";
    return std::nullopt;
}

class RunningClientTest : public ::testing::TestWithParam<ClientKind> {
  protected:
    void SetUp() override {
        qputenv("no_proxy", "127.0.0.1");
        std::string whyNot;
        given_ = Given(GetParam(), whyNot);
        if (!given_) GTEST_SKIP() << whyNot;
    }

    std::unique_ptr<DownloadClient> Client(const std::string& secret) {
        ClientConfig config = given_->config;
        config.secret = secret;
        MadeClient made = makeDownloadClient(config);
        EXPECT_TRUE(made.client) << made.problem;
        return std::move(made.client);
    }

    std::optional<GivenClient> given_;
};

TEST_P(RunningClientTest, AddsLinksPausedReadsThemBackAndRefusesAWrongSecret) {
    const std::string secret = given_->config.secret;
    std::unique_ptr<DownloadClient> client = Client(secret);
    const ConnectionCheck check = client->testConnection({});
    ASSERT_TRUE(check.ok()) << check.message;
    EXPECT_TRUE(check.version.starts_with(clientName(GetParam()))) << check.version;

    // Links of this run's own: a second run against the same daemon adds new ones.
    const std::string salt = "wine-" + std::to_string(QRandomGenerator::global()->generate64());
    const AddOptions options{given_->folder + "/电影", "", true};
    const AddReport report = client->add(
        std::vector{madeUpMagnet(1, salt), madeUpMagnet(2, salt), madeUpMagnet(1, salt)}, options, {});
    ASSERT_TRUE(report.connection.ok()) << report.connection.message;
    EXPECT_EQ(StatusesOf(report), (std::vector{AddStatus::Added, AddStatus::Added, AddStatus::AlreadyThere}));

    // Some clients list a link a moment after they took it.
    std::map<std::string, Listed> listed;
    ASSERT_TRUE(test::eventually([&] {
        listed = ListedBy(*given_);
        return listed.contains(infoHashOf(1, salt)) && listed.contains(infoHashOf(2, salt));
    })) << listed.size()
        << " listed";
    for (int n : {1, 2}) {
        const Listed& torrent = listed.at(infoHashOf(n, salt));
        EXPECT_TRUE(torrent.paused) << n << ": " << torrent.state;
        EXPECT_EQ(torrent.folder, options.savePath) << n;
    }

    // One it has and one new, from a fresh adapter (a new login or session).
    const AddReport again =
        Client(secret)->add(std::vector{madeUpMagnet(2, salt), madeUpMagnet(3, salt)}, options, {});
    EXPECT_EQ(StatusesOf(again), (std::vector{AddStatus::AlreadyThere, AddStatus::Added}))
        << again.connection.message;
    EXPECT_TRUE(test::eventually([&] { return ListedBy(*given_).contains(infoHashOf(3, salt)); }));

    const std::string wrongSecret = secret + "-wrong";
    const AddReport refused = Client(wrongSecret)->add(std::vector{madeUpMagnet(4, salt)}, options, {});
    EXPECT_EQ(refused.connection.fault, ClientFault::WrongSecret) << refused.connection.message;
    EXPECT_EQ(refused.connection.message.find(wrongSecret), std::string::npos);
    EXPECT_EQ(StatusesOf(refused), std::vector{AddStatus::Failed});
    EXPECT_FALSE(ListedBy(*given_).contains(infoHashOf(4, salt)));
}

INSTANTIATE_TEST_SUITE_P(Clients, RunningClientTest,
                         ::testing::Values(ClientKind::QBittorrent, ClientKind::Transmission,
                                           ClientKind::Aria2, ClientKind::Deluge),
                         [](const ::testing::TestParamInfo<ClientKind>& info) {
                             return std::string(clientName(info.param));
                         });

} // namespace
} // namespace pianta
