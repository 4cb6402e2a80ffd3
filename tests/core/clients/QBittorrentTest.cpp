// The qBittorrent adapter against qbittorrent-nox from Debian: its Web UI on a free port, a test password
// stored as qBittorrent stores it (PBKDF2 in qBittorrent.conf), and once with local-host
// authentication off.

#include "DaemonTestSupport.h"

#include "core/clients/ClientFactory.h"
#include "core/clients/ClientTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <set>

namespace pianta {
namespace {

using test::madeUpMagnet;
using test::StatusesOf;

// The adapter under test and Listed() log in with this same account, so a login that works for one
// works for the other.
constexpr const char* kUser = test::kQbittorrentUser;
constexpr const char* kPassword = test::kQbittorrentPassword;
// Failed logins before the Web UI bans the address.
constexpr int kFailsBeforeBan = 2;

// Holds one daemon and its folder for one test. SetUp does not start the daemon: a test calls
// Start() first, since it chooses whether local-host authentication is on, and Address(), Client()
// and Listed() need the address that the start fills in.
class QBittorrentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keeps requests to the loopback address off a proxy that the environment may name.
        qputenv("no_proxy", "127.0.0.1");
        PIANTA_REQUIRE_PROGRAM("qbittorrent-nox");
        ASSERT_TRUE(scratch_.isValid());
    }

    void Start(bool localHostAuth) {
        test::startQbittorrent(qbittorrent_, scratch_.path(), {localHostAuth, kFailsBeforeBan});
        ASSERT_TRUE(qbittorrent_.running()) << qbittorrent_.problem;
    }

    std::string Address() const { return qbittorrent_.address; }

    // Makes a fresh adapter with no session yet. A test can pass its own sender to stand between
    // adapter and daemon, as the session test does to count logins and end a session.
    std::unique_ptr<DownloadClient> Client(const std::string& password, HttpSender send = realHttpSender()) {
        MadeClient made =
            makeDownloadClient({ClientKind::QBittorrent, Address(), kUser, password}, std::move(send));
        // EXPECT rather than ASSERT, because gtest's fatal assertions work in functions returning
        // void.
        EXPECT_TRUE(made.client) << made.problem;
        return std::move(made.client);
    }

    // The torrents qBittorrent lists, read through its own API: hash -> the torrent's fields.
    std::map<std::string, QJsonObject> Listed() {
        // Logs in by hand instead of through the adapter, so that what the adapter reports is
        // checked against an independent reading. The form body is not percent-encoded, so the
        // user name and password must hold no characters such as & or %.
        HttpRequest login;
        login.method = "POST";
        login.url = Address() + "/api/v2/auth/login";
        // qBittorrent's cross-site check compares the Referer with the host it is asked at.
        login.headers = {"Referer: " + Address() + "/"};
        login.body = std::string("username=") + kUser + "&password=" + kPassword;
        const HttpResponse in = httpSend(login);
        HttpRequest info;
        info.url = Address() + "/api/v2/torrents/info";
        const std::string cookie = in.header("Set-Cookie");
        // Keeps the name and value and drops the attributes: "SID=abc; HttpOnly; path=/" becomes
        // "SID=abc". Without a semicolon find gives npos and the whole string stays.
        info.cookie = cookie.substr(0, cookie.find(';'));
        const HttpResponse reply = httpSend(info);
        EXPECT_TRUE(reply.ok) << reply.failure;
        std::map<std::string, QJsonObject> listed;
        // A body that is not a JSON array yields an empty map, which a polling caller takes as
        // nothing listed yet.
        for (const QJsonValue& torrent :
             QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).array())
            listed[torrent.toObject().value("hash").toString().toStdString()] = torrent.toObject();
        return listed;
    }

    // Declared before the daemon, so it is destroyed after it: the folder outlasts the
    // RunningClient that uses it.
    QTemporaryDir scratch_;
    test::RunningClient qbittorrent_;
};

TEST_F(QBittorrentTest, AddsLinksPausedInOneCallAndKnowsTheOnesItHas) {
    Start(true);
    std::unique_ptr<DownloadClient> client = Client(kPassword);
    const ConnectionCheck check = client->testConnection({});
    ASSERT_TRUE(check.ok()) << check.message;
    EXPECT_TRUE(check.version.starts_with("qBittorrent v")) << check.version;

    const std::string salt = "qbt";
    // Link 3 repeats link 0 inside the same call, so the duplicate has to be told without an
    // earlier push. Link 4 has a scheme that the adapter refuses itself, with its own reason.
    const std::vector<std::string> links = {madeUpMagnet(1, salt), madeUpMagnet(2, salt),
                                            madeUpMagnet(3, salt), madeUpMagnet(1, salt),
                                            "ftp://127.0.0.1/x.torrent"};
    const AddOptions options{scratch_.path().toStdString() + "/电影", "电影", true};
    const AddReport report = client->add(links, options, {});
    ASSERT_TRUE(report.connection.ok()) << report.connection.message;
    // Statuses come in the order of the links given. The outer parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(StatusesOf(report), (std::vector{AddStatus::Added, AddStatus::Added, AddStatus::Added,
                                               AddStatus::AlreadyThere, AddStatus::Failed}));
    EXPECT_EQ(report.links[4].reason, clientText::kNotALink);

    // qBittorrent takes links in on its own time: "Ok." comes before they are listed.
    std::map<std::string, QJsonObject> listed;
    // Five links leave three torrents, as the repeated and the refused one add nothing. The lambda
    // stores its last reading in listed, so the loop below checks the very list that had three.
    ASSERT_TRUE(test::eventually([&] { return (listed = Listed()).size() == 3u; })) << listed.size();
    for (int n : {1, 2, 3}) {
        const QJsonObject torrent = listed.at(test::infoHashOf(n, salt));
        EXPECT_EQ(torrent.value("category").toString(), "电影");
        EXPECT_EQ(torrent.value("save_path").toString().toStdString(), options.savePath);
        const QString state = torrent.value("state").toString();
        // Releases of qBittorrent differ in the word for a paused download.
        EXPECT_TRUE(state == "pausedDL" || state == "stoppedDL") << state.toStdString();
    }

    // Two it has, one new, from a fresh adapter (a new login).
    const AddReport again = Client(kPassword)->add(
        std::vector{madeUpMagnet(2, salt), madeUpMagnet(4, salt), madeUpMagnet(3, salt)}, options, {});
    // The new link stands between two known ones, so a status given to the wrong link would show
    // here.
    EXPECT_EQ(StatusesOf(again),
              (std::vector{AddStatus::AlreadyThere, AddStatus::Added, AddStatus::AlreadyThere}));
    EXPECT_TRUE(test::eventually([&] { return Listed().size() == 4u; }));
}

// A session that ends between calls (here: logged out behind the adapter's back) is logged in again
// once, and the call goes through.
TEST_F(QBittorrentTest, LogsInAgainOnceWhenTheSessionHasEnded) {
    Start(true);
    int logins = 0;
    // Counts through a reference, so copies of the sender share one counter. Just before the first
    // add goes out it ends the session; the logins == 1 condition lets the repeated add pass,
    // since by then the count is 2.
    HttpSender send = [&logins](const HttpRequest& request, std::stop_token stop) {
        if (request.url.ends_with("/auth/login")) ++logins;
        if (request.url.ends_with("/torrents/add") && logins == 1) {
            // Copying the add request keeps its session cookie, so the logout ends the adapter's
            // own session and not some other one.
            HttpRequest logout = request;
            logout.url = request.url.substr(0, request.url.find("/api/v2/")) + "/api/v2/auth/logout";
            logout.body.clear();
            EXPECT_TRUE(httpSend(logout).ok);
        }
        return httpSend(request, std::move(stop));
    };
    const AddReport report = Client(kPassword, send)->add(std::vector{madeUpMagnet(7, "relogin")}, {}, {});
    EXPECT_EQ(StatusesOf(report), std::vector{AddStatus::Added}) << report.connection.message;
    // One login before the first add and one after the logout; a higher count would mean the
    // adapter kept trying.
    EXPECT_EQ(logins, 2);
    EXPECT_TRUE(test::eventually([&] { return Listed().count(test::infoHashOf(7, "relogin")) == 1u; }));
}

TEST_F(QBittorrentTest, AWrongPasswordIsToldAndTheBanAfterIt) {
    Start(true);
    const std::string wrong = "not-the-password";
    // Uses up exactly the failures that Start() allowed the daemon. Both are still told as a wrong
    // password; the ban shows from the next login on.
    for (int attempt = 0; attempt < kFailsBeforeBan; ++attempt) {
        const ConnectionCheck check = Client(wrong)->testConnection({});
        EXPECT_EQ(check.fault, ClientFault::WrongSecret);
        EXPECT_EQ(check.message, clientText::kWrongPassword);
    }
    // The password is right this time, so the fault can come from the ban alone.
    const AddReport report = Client(kPassword)->add(std::vector{madeUpMagnet(1, "ban")}, {}, {});
    EXPECT_EQ(report.connection.fault, ClientFault::Banned);
    ASSERT_EQ(report.links.size(), 1u);
    EXPECT_EQ(report.links[0].status, AddStatus::Failed);
    EXPECT_EQ(report.links[0].reason, clientText::kBanned);
    // The reason is text for the user and must not carry the password.
    EXPECT_EQ(report.links[0].reason.find(kPassword), std::string::npos);
}

TEST_F(QBittorrentTest, WithLocalHostAuthenticationOffNoPasswordIsNeeded) {
    Start(false);
    std::unique_ptr<DownloadClient> client = Client("");
    const ConnectionCheck check = client->testConnection({});
    ASSERT_TRUE(check.ok()) << check.message;
    const AddReport report =
        client->add(std::vector{madeUpMagnet(1, "open"), madeUpMagnet(2, "open")}, {}, {});
    EXPECT_EQ(StatusesOf(report), (std::vector{AddStatus::Added, AddStatus::Added}))
        << report.connection.message;
    // Listed() still posts a login, but does not check its outcome.
    EXPECT_TRUE(test::eventually([&] { return Listed().size() == 2u; }));
}

// A release's torrent address: qBittorrent fetches the file itself and adds it.
TEST_F(QBittorrentTest, ATorrentAddressIsFetchedAndAdded) {
    Start(true);
    // Must live until the poll below ends, because the daemon may fetch the file after add() has
    // returned.
    test::TorrentSite site;
    const test::MadeUpTorrent torrent = test::madeUpTorrent(1, "qbt-url");
    const AddReport report = Client(kPassword)->add(std::vector{site.Serve(torrent)}, {"", "", true}, {});
    EXPECT_EQ(StatusesOf(report), std::vector{AddStatus::Added}) << report.connection.message;
    // Finding the served torrent's info-hash in the list shows that the file was fetched and read,
    // not just that its address was accepted.
    EXPECT_TRUE(test::eventually([&] { return Listed().count(torrent.infoHash) == 1; }));
}

} // namespace
} // namespace pianta
