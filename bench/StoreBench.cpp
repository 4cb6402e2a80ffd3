// The store's hot paths, as the window meets them: the time from asking to the answer on the UI thread
// (the store thread's work and both hand-overs), and what a write costs the UI thread itself.
//   store_bench [--benchmark_filter=...]
//
// The history database holds a heavy user's years (20,000 marked releases, 100,000 shown ones), the
// page cache is full (500 pages of 128 KiB). The posters' folder, for its trimming, holds N small files
// twice its bound.

#include "core/store/DetailCache.h"
#include "core/store/PageCache.h"
#include "core/store/PosterFolder.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pianta;
using Steady = std::chrono::steady_clock;

constexpr int kMarkedReleases = 20000;
constexpr int kShownReleases = 100000;
constexpr int kCachedPages = 500;
constexpr std::size_t kPageBytes = 128 * 1024;
constexpr int kRowsOnAPage = 50;

bool processEventsUntil(const std::function<bool()>& done) {
    const auto deadline = Steady::now() + std::chrono::seconds(30);
    while (!done()) {
        if (Steady::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The process's resident set in KiB (Linux), or -1.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

std::string link(int number) {
    return "/html/" + std::to_string(number) + "/index.html";
}

std::string pageUrl(int number) {
    return "http://www.qz7lb.com/list.php?class=2&page=" + std::to_string(number);
}

void settle(Store& store) {
    QObject receiver;
    bool done = false;
    store.ask<int>(
        StoreArea::History, &receiver,
        [](StoreWorker& worker) {
            worker.commit();
            return 0;
        },
        [&](int) { done = true; });
    processEventsUntil([&] { return done; });
}

// One folder filled once for every benchmark of the run.
class FilledStore {
  public:
    static FilledStore& instance() {
        static FilledStore filled;
        return filled;
    }
    StoreLocation location() const {
        return {std::filesystem::path(folder_.path().toStdString()) / "pianta.db",
                std::filesystem::path(folder_.path().toStdString()) / "cache"};
    }

  private:
    FilledStore() {
        if (const char* keep = std::getenv("STORE_BENCH_KEEP"))
            folder_.setAutoRemove(std::string(keep) != "1");
        Store store(location());
        ReleaseMarks marks(store);
        PageCache pages(store);
        QObject receiver;
        for (int i = 0; i < kMarkedReleases; ++i)
            marks.mark(link(i * 5), MarkKind::MagnetCopied);
        for (int page = 0; page < kShownReleases / kRowsOnAPage; ++page) {
            std::vector<std::string> links;
            for (int row = 0; row < kRowsOnAPage; ++row)
                links.push_back(link(page * kRowsOnAPage + row));
            marks.showPage(Listing::category(page % 12), std::move(links), &receiver, [](ShownPage) {});
        }
        for (int page = 0; page < kCachedPages; ++page)
            pages.put(pageUrl(page), std::string(kPageBytes, 'p'));
        settle(store);
    }

    QTemporaryDir folder_;
};

// From the Store's construction to opened(): the store thread opens, checks and migrates both files.
// The counter ui_thread_us is what the construction itself costs the UI thread.
void openToReady(benchmark::State& state) {
    const StoreLocation location = FilledStore::instance().location();
    double uiThread = 0;
    for (auto _ : state) {
        const Steady::time_point start = Steady::now();
        Store store(location);
        uiThread += std::chrono::duration<double, std::micro>(Steady::now() - start).count();
        processEventsUntil([&] { return store.isOpen(); });
    }
    state.counters["ui_thread_us"] = benchmark::Counter(uiThread / static_cast<double>(state.iterations()));
}
BENCHMARK(openToReady)->UseRealTime()->Unit(benchmark::kMillisecond);

class OpenStore {
  public:
    OpenStore() : store_(FilledStore::instance().location()) {
        processEventsUntil([&] { return store_.isOpen(); });
    }
    Store& store() { return store_; }

  private:
    Store store_;
};

// The marks of a page of 50 rows, recording the visit (showPage): the answer a listing waits for.
void marksForAPage(benchmark::State& state) {
    OpenStore open;
    ReleaseMarks marks(open.store());
    QObject receiver;
    int page = 0;
    for (auto _ : state) {
        std::vector<std::string> links;
        for (int row = 0; row < kRowsOnAPage; ++row)
            links.push_back(link((page * 7 + row) % kShownReleases));
        bool answered = false;
        marks.showPage(Listing::category(page++ % 12), std::move(links), &receiver,
                       [&](ShownPage shown) { answered = shown.releases.size() == kRowsOnAPage; });
        processEventsUntil([&] { return answered; });
    }
}
BENCHMARK(marksForAPage)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A page of the cache found fresh and its 128 KiB text delivered.
void pageCacheHit(benchmark::State& state) {
    OpenStore open;
    PageCache pages(open.store());
    QObject receiver;
    int page = 0;
    for (auto _ : state) {
        bool answered = false;
        pages.lookUp(
            pageUrl(page++ % kCachedPages), std::chrono::hours(24 * 365), &receiver,
            [&](std::optional<CachedPage> hit) { answered = hit && hit->text.size() == kPageBytes; });
        processEventsUntil([&] { return answered; });
    }
}
BENCHMARK(pageCacheHit)->UseRealTime()->Unit(benchmark::kMicrosecond);

// What an open store adds to the program's resident memory once it has answered a page's marks and a
// cache hit (its thread, SQLite's page caches): the counter rss_kib.
void residentMemoryOfAnOpenStore(benchmark::State& state) {
    const StoreLocation location = FilledStore::instance().location();
    for (auto _ : state) {
        const long before = residentKiB();
        Store store(location);
        ReleaseMarks marks(store);
        PageCache pages(store);
        QObject receiver;
        int answers = 0;
        std::vector<std::string> links;
        for (int row = 0; row < kRowsOnAPage; ++row)
            links.push_back(link(row));
        marks.showPage(Listing::category(0), links, &receiver, [&](ShownPage) { ++answers; });
        pages.lookUp(pageUrl(0), std::chrono::hours(24 * 365), &receiver,
                     [&](std::optional<CachedPage>) { ++answers; });
        processEventsUntil([&] { return answers == 2; });
        state.counters["rss_kib"] = benchmark::Counter(static_cast<double>(residentKiB() - before));
    }
}
BENCHMARK(residentMemoryOfAnOpenStore)->Iterations(1)->Unit(benchmark::kMillisecond);

// What writes cost the UI thread: the call alone (the store thread commits later, within the batch delay).
void uiThreadCostOfAMark(benchmark::State& state) {
    OpenStore open;
    ReleaseMarks marks(open.store());
    int number = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(marks.mark(link(number++), MarkKind::Previewed));
    settle(open.store());
}
// A fixed count: each call leaves a write for the store thread, which must not fall minutes behind.
// The first poster written into a folder of N posters twice over its bound: the folder read, then
// the least recently used half removed.
void trimAFullPosterFolder(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    constexpr std::size_t kPosterBytes = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir directory;
        const std::filesystem::path folder =
            std::filesystem::path(directory.path().toStdString()) / "posters";
        std::filesystem::create_directories(folder);
        const std::string bytes(kPosterBytes, 'p');
        for (int i = 0; i < files; ++i)
            std::ofstream(folder / posterFileName("http://site.test/p" + std::to_string(i) + ".jpg"),
                          std::ios::binary)
                << bytes;
        PosterFolder posters(folder, files * kPosterBytes / 2, 20'000'000);
        state.ResumeTiming();
        posters.write("http://site.test/new.jpg", QByteArray(static_cast<qsizetype>(kPosterBytes), 'n'));
        state.PauseTiming();
        if (posters.totalBytes() > files * kPosterBytes / 2) state.SkipWithError("not trimmed");
        state.ResumeTiming();
    }
}
BENCHMARK(trimAFullPosterFolder)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(uiThreadCostOfAMark)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void uiThreadCostOfCachingAPage(benchmark::State& state) {
    OpenStore open;
    PageCache pages(open.store());
    const std::string text(kPageBytes, 'n');
    int number = 0;
    for (auto _ : state) {
        pages.put(pageUrl(kCachedPages + number++ % 50), text);
        // The store thread catches up outside the timing, so that the queue stays short.
        state.PauseTiming();
        if (number % 50 == 0) settle(open.store());
        state.ResumeTiming();
    }
}
BENCHMARK(uiThreadCostOfCachingAPage)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
