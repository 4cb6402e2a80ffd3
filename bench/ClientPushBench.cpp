// Sending 50 links to each download client on loopback: the adapter's part of a push, from the call to
// the last link's confirmation, with a fresh adapter each time (its login, session id or daemon
// connection included). The real daemons from Debian, started here on 127.0.0.1 as the tests start
// them; a client that is not installed is skipped. And the whole push of a list page's 50 rows, from the
// menu's entry to the confirmation, their detail pages read before: the push job over the detail
// loader, the keyring's answer, a fresh client session (its login), the call and the marks' signals.
//   client_push_bench [--benchmark_filter=...]

#include "browse/bulk/ClientPushJob.h"
#include "browse/details/DetailLoader.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/async/Clock.h"
#include "core/async/WorkerThreads.h"
#include "core/clients/ClientFactory.h"
#include "core/config/Settings.h"
#include "core/secrets/ClientSecrets.h"
#include "core/secrets/MemorySecretStore.h"

#include "support/ClientDaemons.h"
#include "support/MemorySite.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pianta;

// A bulk push of the rows of one list page.
constexpr int kLinksPerPush = 50;

struct Started {
    QTemporaryDir folder;
    test::RunningClient client;
    ClientConfig config;
};

// Starts the daemon of kind once for the whole run.
Started& StartedClient(ClientKind kind) {
    static std::map<ClientKind, std::unique_ptr<Started>> started;
    std::unique_ptr<Started>& entry = started[kind];
    if (entry) return *entry;
    entry = std::make_unique<Started>();
    const QString folder = entry->folder.path();
    test::RunningClient& client = entry->client;
    switch (kind) {
    case ClientKind::QBittorrent:
        test::startQbittorrent(client, folder);
        entry->config = {kind, client.address, test::kQbittorrentUser, test::kQbittorrentPassword};
        break;
    case ClientKind::Transmission:
        test::startTransmission(client, folder, true);
        entry->config = {kind, client.address, test::kTransmissionUser, test::kTransmissionPassword};
        break;
    case ClientKind::Aria2:
        test::startAria2(client, folder);
        entry->config = {kind, client.address, "", test::kAria2Secret};
        break;
    case ClientKind::Deluge:
        test::startDeluge(client, folder);
        entry->config = {kind, client.address, "", test::kDelugePassword};
        break;
    case ClientKind::None:
        break;
    }
    return *entry;
}

// The daemon of the run's client, started once; none (the run skipped, with why) when it could not be.
Started* clientOf(benchmark::State& state) {
    const auto kind = static_cast<ClientKind>(state.range(0));
    state.SetLabel(std::string(clientName(kind)));
    Started& started = StartedClient(kind);
    if (started.client.running()) return &started;
    state.SkipWithError(started.client.problem.c_str());
    return nullptr;
}

void BM_Push50Links(benchmark::State& state) {
    Started* client = clientOf(state);
    if (!client) return;
    Started& started = *client;
    int push = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> links;
        for (int n = 0; n < kLinksPerPush; ++n)
            links.push_back(test::madeUpMagnet(n, "bench-" + std::to_string(push)));
        ++push;
        MadeClient made = makeDownloadClient(started.config);
        state.ResumeTiming();
        const AddReport report = made.client->add(links, {"", "", true}, {});
        state.PauseTiming();
        for (const LinkOutcome& outcome : report.links)
            if (outcome.status != AddStatus::Added) {
                state.SkipWithError(("not added: " + outcome.reason + report.connection.message).c_str());
                return;
            }
        state.ResumeTiming();
    }
    state.counters["links/s"] =
        benchmark::Counter(static_cast<double>(kLinksPerPush), benchmark::Counter::kIsIterationInvariantRate);
}

// Runs the event loop until done() holds.
void waitFor(const std::function<bool()>& done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The push of one list page from the menu, a page of its own each time (its releases new to the client),
// its 50 detail pages read before as a menu opened on them reads them.
void BM_PushAPageFromTheMenu(benchmark::State& state) {
    Started* client = clientOf(state);
    if (!client) return;
    Started& started = *client;
    test::MemorySite site;
    const SiteAddresses addresses(site.baseUrl());
    SystemClock clock;
    WorkerThreads runner;
    ReleaseModel model;
    BrowseController controller(addresses, model, runner, site, clock, std::chrono::seconds(1));
    controller.setUnlocked(true);
    DetailLoader details(addresses, runner, site);
    QTemporaryDir folder;
    Settings settings(std::filesystem::path(folder.path().toStdString()) / "config.ini");
    settings.write(SettingChanges()
                       .set(setting::ClientType, started.config.kind)
                       .set(setting::ClientAddress, started.config.address)
                       .set(setting::ClientUserName, started.config.userName)
                       .set(setting::ClientStartPaused, true));
    MemorySecretStore keyring;
    ClientSecrets secrets(keyring);
    ClientConnection connection(settings, secrets,
                                [](const ClientConfig& config) { return makeDownloadClient(config); });
    QObject context;
    bool kept = false;
    keyring.write(secretKeyOf(connection.choice().config), started.config.secret, &context,
                  [&](SecretResult) { kept = true; });
    waitFor([&] { return kept; });
    ClientPushJob push(details, model, addresses, runner, connection);
    QString said;
    QObject::connect(&push, &ClientPushJob::confirmed, &context, [&](const QString& text) { said = text; });

    int category = 0;
    int page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A full page of its own each time, the categories' pages in turn: the client keeps what it was
        // given.
        for (;;) {
            const std::string first = addresses.category(category);
            if (first.empty()) {
                state.SkipWithError("the site has no more full pages");
                return;
            }
            controller.openListing({ListingKind::Category, first, category, {}}, std::to_string(++page));
            waitFor([&] { return controller.activity() != BrowseController::Activity::LoadingList; });
            if (model.rowCount() == kLinksPerPush) break;
            ++category;
            page = 0;
        }
        std::vector<int> rows(static_cast<std::size_t>(model.rowCount()));
        int answered = 0;
        for (int row = 0; row < model.rowCount(); ++row) {
            rows[static_cast<std::size_t>(row)] = row;
            details.request(addresses.detail(model.release(row).link), &context,
                            [&](const DetailLoader::Detail&) { ++answered; });
        }
        waitFor([&] { return answered == model.rowCount(); });
        connection.reset(); // a fresh session: its login counted
        said.clear();
        state.ResumeTiming();
        push.start(rows);
        waitFor([&] { return !push.running(); });
        state.PauseTiming();
        const QString expected = QStringLiteral("已推送 %1 条到 ").arg(rows.size());
        if (rows.size() != static_cast<std::size_t>(kLinksPerPush) || !said.startsWith(expected)) {
            state.SkipWithError(("not pushed: " + said.toStdString()).c_str());
            return;
        }
        state.ResumeTiming();
    }
    controller.stop();
    details.stop();
}

// Each client once, ten pushes a run, in wall time (the daemon's work is in other processes).
void eachClient(benchmark::internal::Benchmark* run) {
    for (ClientKind kind :
         {ClientKind::QBittorrent, ClientKind::Transmission, ClientKind::Aria2, ClientKind::Deluge})
        run->Arg(static_cast<int>(kind));
    run->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_PushAPageFromTheMenu)->Apply(eachClient);

BENCHMARK(BM_Push50Links)->Apply(eachClient);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qputenv("no_proxy", "127.0.0.1");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
