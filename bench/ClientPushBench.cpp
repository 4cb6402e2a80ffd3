// Sending 50 links to each download client on loopback: the adapter's part of a push, from the call to
// the last link's confirmation, with a fresh adapter each time (its login, session id or daemon
// connection included). The real daemons from Debian, started here on 127.0.0.1 as the tests start
// them; a client that is not installed is skipped.
//   client_push_bench [--benchmark_filter=...]

#include "core/clients/ClientFactory.h"

#include "support/ClientDaemons.h"

#include <QCoreApplication>
#include <QTemporaryDir>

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

void BM_Push50Links(benchmark::State& state) {
    const auto kind = static_cast<ClientKind>(state.range(0));
    state.SetLabel(std::string(clientName(kind)));
    Started& started = StartedClient(kind);
    if (!started.client.running()) {
        state.SkipWithError(started.client.problem.c_str());
        return;
    }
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

BENCHMARK(BM_Push50Links)
    ->Arg(static_cast<int>(ClientKind::QBittorrent))
    ->Arg(static_cast<int>(ClientKind::Transmission))
    ->Arg(static_cast<int>(ClientKind::Aria2))
    ->Arg(static_cast<int>(ClientKind::Deluge))
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qputenv("no_proxy", "127.0.0.1");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
