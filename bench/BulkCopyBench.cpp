// A copy of twenty rows' magnet links (Ctrl+C over a selection) in the real (headless) window, against
// the demo site slowed to 800 ms a response: from the copy asked to the clipboard written, and the
// connections the site saw opened for it. Each copy runs in a program of its own, so that no detail
// page is known beforehand.
//   bulk_copy_bench [--benchmark_repetitions=N ...]

#include "BenchProgram.h"
#include "DemoSite.h"
#include "WindowBench.h"

#include "browse/bulk/BulkLinkJob.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/site/ForumAddresses.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/RowActions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <vector>

namespace {

using namespace pianta;
using bench::processEventsUntil;

// As slow as a real site on a bad day: every response waits this long.
constexpr int kSiteDelayMs = 800;
constexpr int kRowsCopied = 20;
// 欧美电影: a full page of 50 releases.
constexpr int kCategory = 2;

void copyTwentyMagnetLinks(benchmark::State& state) {
    demo::DemoSite site({.delayMs = kSiteDelayMs});
    if (!site.Start()) return state.SkipWithError("no demo site");
    const auto waitFor = [](const std::function<bool()>& done) {
        return processEventsUntil(done, std::chrono::seconds(60));
    };
    double connections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir directory;
        bench::QuietDesktop desktop;
        ProgramOptions options = bench::programOptionsIn(directory.path().toStdString(), desktop);
        options.siteBaseUrl = site.BaseUrl();
        options.logoUrl = forumAt(site.BaseUrl()).logo;
        options.forumHomeUrl = site.BaseUrl();
        options.step = std::chrono::milliseconds(1);
        Program program(std::move(options));
        if (!program.start()) return state.SkipWithError("the program did not start");
        MainWindow& window = program.window();
        window.findChild<QAbstractButton*>(QString::fromUtf8(names::kExplanationCloseButton))->click();
        auto* box = window.findChild<QComboBox*>(QString::fromUtf8(names::kCategoryBox));
        if (!waitFor([&] { return box->isEnabled(); }))
            return state.SkipWithError("the program did not reach the ready state");
        box->setCurrentIndex(kCategory);
        emit box->activated(kCategory);
        if (!waitFor([&] {
                return program.controller().activity() == BrowseController::Activity::Idle &&
                       program.model().rowCount() >= kRowsCopied;
            }))
            return state.SkipWithError("the listing did not load");
        // The logo's request has had its answer; only the copy's connections count.
        if (!waitFor([&] { return site.RequestLog().size() >= 2; })) return state.SkipWithError("no logo");
        QThread::msleep(kSiteDelayMs + 200);
        site.ClearRequestLog();
        std::vector<int> rows(kRowsCopied);
        std::iota(rows.begin(), rows.end(), 0);
        BulkLinkJob& bulk = program.rowActions().bulkLinks();
        state.ResumeTiming();

        bulk.start(rows, LinkKind::Magnet);
        if (!waitFor([&] { return !bulk.running(); })) return state.SkipWithError("the copy did not end");

        state.PauseTiming();
        connections += static_cast<double>(site.ConnectionCount());
        program.exit();
        state.ResumeTiming();
    }
    state.counters["connections"] = benchmark::Counter(connections, benchmark::Counter::kAvgIterations);
}
BENCHMARK(copyTwentyMagnetLinks)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return pianta::bench::runWindowBenchmarks(argc, argv);
}
