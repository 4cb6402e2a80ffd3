// Pushes to the download client from the lists, over a fake client at the adapter's seam: the rows'
// links come through the detail loader with their progress, all of them go in one call of one session
// whose secret the keyring gave once; the summary counts what the client took, had already (never a
// failure) and refused, each row that did not go is named with its reason, and what is in the client is
// marked; no client or a bad address says so before any page is read; a stop at any point says and marks
// nothing; a changed setting makes a new session.

#include "browse/bulk/ClientPushJob.h"
#include "core/clients/ClientTexts.h"
#include "core/config/Settings.h"
#include "core/secrets/ClientSecrets.h"
#include "core/secrets/MemorySecretStore.h"
#include "support/BrowseRig.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <numeric>

namespace pianta::test {
namespace {

// What the fake client saw and is to answer; shared by every adapter made from it.
struct ClientScript {
    int made = 0;
    std::vector<std::string> secrets;            // the secret of each adapter made
    std::vector<std::vector<std::string>> calls; // the links of each add
    AddOptions options;
    std::map<std::string, LinkOutcome> outcomes; // by link; Added for any other
    ConnectionCheck connection;                  // a fault of the client as a whole
    bool stopSeen = false;
};

class FakeClient : public DownloadClient {
  public:
    FakeClient(ClientScript& script, ClientKind kind) : script_(script), kind_(kind) {}
    ClientKind kind() const override { return kind_; }
    ConnectionCheck testConnection(std::stop_token) override { return script_.connection; }
    AddReport add(std::span<const std::string> links, const AddOptions& options,
                  std::stop_token stop) override {
        script_.stopSeen = script_.stopSeen || stop.stop_requested();
        script_.calls.emplace_back(links.begin(), links.end());
        script_.options = options;
        AddReport report;
        report.connection = script_.connection;
        for (const std::string& link : links) {
            if (!script_.connection.ok()) {
                report.links.push_back({AddStatus::Failed, script_.connection.message});
                continue;
            }
            const auto scripted = script_.outcomes.find(link);
            report.links.push_back(scripted == script_.outcomes.end() ? LinkOutcome{AddStatus::Added, {}}
                                                                      : scripted->second);
        }
        return report;
    }

  private:
    ClientScript& script_;
    ClientKind kind_;
};

// A keyring that counts how often it is read.
class CountingKeyring : public SecretStore {
  public:
    int reads = 0;
    void read(const std::string& key, QObject* context, Done done) override {
        ++reads;
        memory_.read(key, context, std::move(done));
    }
    void write(const std::string& key, const std::string& secret, QObject* context, Done done) override {
        memory_.write(key, secret, context, std::move(done));
    }
    void remove(const std::string& key, QObject* context, Done done) override {
        memory_.remove(key, context, std::move(done));
    }

  private:
    MemorySecretStore memory_;
};

constexpr const char* kAria2Address = "http://127.0.0.1:6800/jsonrpc";

struct ClientPushJobTest : testing::Test {
    BrowseRig rig;
    QTemporaryDir folder;
    Settings settings{std::filesystem::path(folder.path().toStdString()) / "config.ini"};
    CountingKeyring keyring;
    ClientSecrets secrets{keyring};
    ClientScript script;
    ClientConnection connection{settings, secrets, [this](const ClientConfig& config) {
                                    // The real rules for the kind and the address; nothing is sent.
                                    MadeClient made = makeDownloadClient(config);
                                    if (!made.client) return made;
                                    ++script.made;
                                    script.secrets.push_back(config.secret);
                                    return MadeClient{std::make_unique<FakeClient>(script, config.kind), {}};
                                }};
    ClientPushJob push{rig.details, rig.model, SiteAddresses(rig.site.baseUrl()), rig.runner, connection};
    QSignalSpy progress{&push, &ClientPushJob::progressed};
    QSignalSpy confirmed{&push, &ClientPushJob::confirmed};
    QSignalSpy notices{&push, &ClientPushJob::rowsNotPushed};

    ClientPushJobTest() {
        QObject::connect(&push, &ClientPushJob::pushed, &rig.marking, &ReleaseMarking::recordRelease);
    }

    void chooseClient(ClientKind kind, const std::string& address, const std::string& secret = "s3cret") {
        SettingChanges changes;
        changes.set(setting::ClientType, kind).set(setting::ClientAddress, address);
        ASSERT_TRUE(settings.write(changes));
        if (secret.empty()) return;
        bool saved = false;
        QObject context;
        // In the keyring, as a run before left it.
        keyring.write(secretKeyOf(connection.choice().config), secret, &context,
                      [&](SecretResult) { saved = true; });
        ASSERT_TRUE(settle([&] { return saved; }));
    }
    // Runs what is due until done() holds. The keyring answers a queued hop after what asked it, which
    // itself may have come in a queued answer (a detail page kept): a round of settle() takes one hop.
    bool settle(const std::function<bool()>& done) {
        constexpr int kHops = 4;
        for (int hop = 0; hop < kHops; ++hop)
            if (rig.settle(done)) return true;
        return false;
    }
    bool pushRows(const std::vector<int>& rows) {
        push.start(rows);
        return settle([&] { return !push.running() && !rig.busy(); });
    }
    std::string magnetOf(int row) const {
        return extractDetailLinks(rig.site.pageText(rig.model.release(row).link),
                                  SiteAddresses(rig.site.baseUrl()))
            .magnetLink;
    }
    QString lastConfirmed() const { return confirmed.isEmpty() ? QString() : confirmed.last()[0].toString(); }
    bool pushedMark(int row) const { return rig.model.marks(row)[MarkKind::Pushed].has_value(); }
};

TEST_F(ClientPushJobTest, ASelectionGoesInOneCallOfOneSessionWithItsProgressAndIsMarked) {
    ASSERT_TRUE(rig.chooseCategory(2));
    chooseClient(ClientKind::Aria2, kAria2Address);
    ASSERT_TRUE(settings.write(
        SettingChanges().set(setting::ClientStartPaused, true).set(setting::ClientSavePath, "/srv/films")));
    const std::vector<int> rows{4, 1, 6};
    ASSERT_TRUE(pushRows(rows));
    ASSERT_EQ(script.calls.size(), 1u) << "one call for all the rows";
    EXPECT_EQ(script.calls[0], (std::vector<std::string>{magnetOf(4), magnetOf(1), magnetOf(6)}));
    EXPECT_TRUE(script.options.paused);
    EXPECT_EQ(script.options.savePath, "/srv/films");
    EXPECT_EQ(script.secrets, std::vector<std::string>{"s3cret"});
    QStringList said;
    for (const QList<QVariant>& signal : progress)
        said << signal[0].toString();
    EXPECT_EQ(said, (QStringList{"推送 0/3", "推送 1/3", "推送 2/3", "正在推送 3 条到 aria2……"}));
    EXPECT_EQ(lastConfirmed(), QStringLiteral("已推送 3 条到 aria2"));
    EXPECT_TRUE(notices.isEmpty());
    for (const int row : rows)
        EXPECT_TRUE(pushedMark(row)) << row;
    EXPECT_FALSE(pushedMark(0));

    // Another push, the detail pages read: the same session, the keyring not asked again.
    const int readsBefore = keyring.reads;
    EXPECT_EQ(readsBefore, 1) << "the secret asked once for three rows";
    rig.site.clearRequests();
    ASSERT_TRUE(pushRows({0, 4}));
    EXPECT_EQ(script.made, 1);
    EXPECT_EQ(keyring.reads, readsBefore);
    EXPECT_EQ(rig.site.requestsOf(rig.model.release(4).link.substr(1)), 0u)
        << "a page read before costs nothing";
    EXPECT_EQ(script.calls.size(), 2u);
    EXPECT_EQ(lastConfirmed(), QStringLiteral("已推送 2 条到 aria2"));

    // A 下载器 setting changes: a new session, its secret asked again.
    ASSERT_TRUE(settings.write(SettingChanges().set(setting::ClientCategory, "films")));
    ASSERT_TRUE(pushRows({0})) << push.running() << rig.busy() << lastConfirmed().toStdString()
                               << progress.last()[0].toString().toStdString();
    EXPECT_EQ(script.made, 2);
    EXPECT_EQ(keyring.reads, readsBefore + 1);
    EXPECT_EQ(script.options.category, "films");
}

TEST_F(ClientPushJobTest, ReleasesTheClientHasAreSaidSoAndEachRowThatFailedIsNamedWithItsReason) {
    ASSERT_TRUE(rig.chooseCategory(2));
    chooseClient(ClientKind::QBittorrent, "http://127.0.0.1:8080");
    script.outcomes[magnetOf(1)] = {AddStatus::AlreadyThere, {}};
    script.outcomes[magnetOf(2)] = {AddStatus::Failed, "下载器答复：invalid"};
    ASSERT_TRUE(pushRows({0, 1, 2}));
    const QString failed = rig.model.caption(2) + QStringLiteral("（下载器答复：invalid）");
    EXPECT_EQ(lastConfirmed(),
              QStringLiteral("已推送 1 条到 qBittorrent，1 条已在下载器中，1 条失败：") + failed);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), QStringLiteral("1 条未能推送：\n") + failed);
    EXPECT_TRUE(pushedMark(0));
    EXPECT_TRUE(pushedMark(1)) << "a release in the client is marked, whoever put it there";
    EXPECT_FALSE(pushedMark(2));

    // One row the client has: said so, no failure, no notice.
    ASSERT_TRUE(pushRows({1}));
    EXPECT_EQ(lastConfirmed(), QString::fromUtf8(clientText::kAlreadyThere));
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(ClientPushJobTest, RowsWithoutALinkAreNamedAndNeverSent) {
    rig.controller.openListing({ListingKind::Category, rig.url("fault/odd-links"), -1, {}});
    ASSERT_TRUE(rig.settle());
    ASSERT_EQ(rig.model.rowCount(), 8);
    chooseClient(ClientKind::Transmission, "http://127.0.0.1:9091");
    std::vector<int> all(8);
    std::iota(all.begin(), all.end(), 0);
    ASSERT_TRUE(pushRows(all));
    ASSERT_EQ(script.calls.size(), 1u);
    ASSERT_EQ(notices.size(), 1);
    const QString notice = notices[0][0].toString();
    EXPECT_TRUE(notice.contains(rig.model.caption(1) + QStringLiteral("（详细页载入失败：HTTP 404）")))
        << notice.toStdString();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("%1 条未能推送：").arg(8 - script.calls[0].size())));
    EXPECT_TRUE(lastConfirmed().startsWith(
        QStringLiteral("已推送 %1 条到 Transmission，").arg(script.calls[0].size())))
        << lastConfirmed().toStdString();
    for (const std::string& link : script.calls[0])
        EXPECT_TRUE(link.starts_with("magnet:?xt=")) << link;

    // A single row with no link: nothing sent, the reason in the status bar.
    ASSERT_TRUE(pushRows({1}));
    EXPECT_EQ(script.calls.size(), 1u);
    EXPECT_EQ(lastConfirmed(), QStringLiteral("推送失败：") + rig.model.caption(1) +
                                   QStringLiteral("（详细页载入失败：HTTP 404）"));
    EXPECT_EQ(notices.size(), 1) << "one row needs no notice";
}

TEST_F(ClientPushJobTest, NoClientOrABadAddressIsSaidBeforeAnyPageIsRead) {
    ASSERT_TRUE(rig.chooseCategory(2));
    struct Case {
        ClientKind kind;
        std::string address;
        const char* said;
    };
    for (const Case& c :
         {Case{ClientKind::None, kAria2Address, clientText::kNoClient},
          Case{ClientKind::Aria2, "ftp://127.0.0.1:6800/jsonrpc", clientText::kAddressScheme},
          Case{ClientKind::QBittorrent, "http://admin:pw@127.0.0.1:8080", clientText::kAddressCredentials}}) {
        SCOPED_TRACE(c.address);
        chooseClient(c.kind, c.address, "");
        rig.site.clearRequests();
        push.start({0, 1});
        EXPECT_FALSE(push.running());
        EXPECT_EQ(lastConfirmed(), QStringLiteral("推送失败：") + QString::fromUtf8(c.said));
        EXPECT_TRUE(rig.site.requests().empty());
    }
    EXPECT_EQ(script.made, 0);
    EXPECT_EQ(keyring.reads, 0);
}

TEST_F(ClientPushJobTest, AClientThatFailsAsAWholeGivesOneReasonAndAMissingPasswordIsPointedTo) {
    ASSERT_TRUE(rig.chooseCategory(2));
    chooseClient(ClientKind::Deluge, "http://127.0.0.1:8112", "");
    script.connection = {ClientFault::WrongSecret, {}, clientText::kWrongPassword};
    ASSERT_TRUE(pushRows({0, 1, 2}));
    EXPECT_EQ(script.secrets, std::vector<std::string>{""}) << "tried without one: a client may need none";
    EXPECT_EQ(lastConfirmed(),
              QStringLiteral("推送失败：用户名或密码错误（未保存密码，请在设置页的“下载器”中填写）"));
    EXPECT_TRUE(notices.isEmpty()) << "no notice repeats one reason per row";
    for (const int row : {0, 1, 2})
        EXPECT_FALSE(pushedMark(row));
}

TEST_F(ClientPushJobTest, AStopWhileTheLinksComeOrTheCallIsOnItsWaySaysAndMarksNothing) {
    ASSERT_TRUE(rig.chooseCategory(2));
    chooseClient(ClientKind::Aria2, kAria2Address);
    QSignalSpy cancelled(&push, &ClientPushJob::cancelled);
    QSignalSpy ended(&push, &ClientPushJob::ended);

    // While the detail pages come.
    push.start({0, 1, 2});
    ASSERT_TRUE(rig.runner.runOne());
    push.cancel();
    ASSERT_TRUE(rig.settle());
    EXPECT_EQ(cancelled.size(), 1);
    EXPECT_EQ(ended.size(), 1);
    EXPECT_TRUE(script.calls.empty());

    // While the call waits for its worker: stopped before it sends, or its answer dropped.
    push.start({0, 1, 2});
    // Step by step until the call is on the runner, not run.
    const auto sending = [&] {
        return !progress.isEmpty() && progress.last()[0].toString().startsWith(QStringLiteral("正在推送"));
    };
    for (int step = 0; step < 1000 && !sending(); ++step) {
        QCoreApplication::processEvents();
        if (!sending()) rig.runner.runOne();
    }
    ASSERT_TRUE(sending());
    ASSERT_EQ(rig.runner.pending(), 1u);
    push.cancel();
    ASSERT_TRUE(settle([&] { return !rig.busy(); }));
    EXPECT_EQ(cancelled.size(), 2);
    EXPECT_EQ(ended.size(), 2);
    EXPECT_TRUE(script.calls.empty() || script.stopSeen);
    EXPECT_TRUE(confirmed.isEmpty());
    for (const int row : {0, 1, 2})
        EXPECT_FALSE(pushedMark(row));
}

TEST(PushHeadlineTest, TheFirstWordsOfASummaryAreThoseBeforeItsCountsOrItsReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"已推送 20 条到 qBittorrent", "已推送 20 条到 qBittorrent"},
        {"已推送 18 条到 qBittorrent，2 条已在下载器中", "已推送 18 条到 qBittorrent"},
        {"已推送 0 条到 aria2，1 条失败：电影（下载器答复：x，y）", "已推送 0 条到 aria2"},
        {"推送失败：用户名或密码错误（未保存密码，请在设置页的“下载器”中填写）", "推送失败"},
        {"已在下载器中", "已在下载器中"},
        {"", ""},
    };
    for (const auto& [summary, headline] : cases)
        EXPECT_EQ(pushHeadline(QString::fromUtf8(summary)), QString::fromUtf8(headline)) << summary;
}

TEST_F(ClientPushJobTest, TheTorrentAddressGoesWhereTheSettingsSaySo) {
    ASSERT_TRUE(rig.chooseCategory(2));
    chooseClient(ClientKind::QBittorrent, "http://127.0.0.1:8080");
    ASSERT_TRUE(settings.write(SettingChanges().set(setting::ClientLinkKind, ClientLinkKind::Torrent)));
    ASSERT_TRUE(pushRows({3}));
    ASSERT_EQ(script.calls.size(), 1u);
    const DetailLinks links =
        extractDetailLinks(rig.site.pageText(rig.model.release(3).link), SiteAddresses(rig.site.baseUrl()));
    EXPECT_EQ(script.calls[0], std::vector<std::string>{links.torrentLink});
    EXPECT_EQ(lastConfirmed(), QStringLiteral("已推送 1 条到 qBittorrent"));
}

} // namespace
} // namespace pianta::test
