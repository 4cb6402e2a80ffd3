// Pages from the cache in the real (shown, headless) window against the demo site slowed to 800 ms a
// response: from the click to the 50th row painted, for 下一页 onto a page fetched ahead and for a
// revisit of a category seen before. The same clicks without a store (nothing cached) for comparison.
//   page_cache_bench [--benchmark_repetitions=N ...]
// Args: the click (0: 下一页, 1: a revisit), whether the program has its store (1) or none (0).

#include "BenchProgram.h"
#include "DemoSite.h"
#include "WindowBench.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/DataLocation.h"
#include "core/site/ForumAddresses.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/widgets/Look.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

using namespace pianta;
using bench::processEventsUntil;

// As slow as a real site on a bad day: every response waits this long.
constexpr int kSiteDelayMs = 800;
constexpr int kRows = 50;
constexpr int kLastPageUsed = 20;
// 欧美电影 (37 pages) and 港台电影: two full categories to go back and forth between.
constexpr int kCategories[] = {2, 1};

void clickToFiftiethRow(benchmark::State& state) {
    const bool revisit = state.range(0) == 1;
    const bool store = state.range(1) == 1;
    demo::DemoSite site({.delayMs = kSiteDelayMs});
    QTemporaryDir directory;
    if (!site.Start() || !directory.isValid())
        return state.SkipWithError("no demo site or temporary directory");
    const std::filesystem::path folder = directory.path().toStdString();
    bench::QuietDesktop desktop;
    ProgramOptions options = bench::programOptionsIn(folder, desktop);
    options.siteBaseUrl = site.BaseUrl();
    options.logoUrl = forumAt(site.BaseUrl()).logo;
    options.forumHomeUrl = site.BaseUrl();
    options.step = std::chrono::milliseconds(1); // the cooldowns are not what is measured
    if (store) {
        options.storeFile = folder / kStoreFileName;
        options.cacheFolder = folder / kPortableCacheFolderName;
    }
    Program program(std::move(options));
    if (!program.start()) return state.SkipWithError("the program did not start");
    MainWindow& window = program.window();
    window.findChild<QAbstractButton*>(QString::fromUtf8(names::kExplanationCloseButton))->click();
    auto* box = window.findChild<QComboBox*>(QString::fromUtf8(names::kCategoryBox));
    auto* next = window.findChild<QAbstractButton*>(QString::fromUtf8(names::kNextPageButton));
    auto* first = window.findChild<QAbstractButton*>(QString::fromUtf8(names::kFirstPageButton));
    auto* list = window.findChild<QTreeView*>(QString::fromUtf8(names::kSplitList));
    BrowseController& controller = program.controller();
    // A slowed site and a busy machine: more time than a plain wait.
    const auto waitFor = [](const std::function<bool()>& done) {
        return processEventsUntil(done, std::chrono::seconds(30));
    };
    const auto idle = [&] { return controller.activity() == BrowseController::Activity::Idle; };
    const auto choose = [&](int category) {
        box->setCurrentIndex(category);
        emit box->activated(category);
    };
    // Until the page is in and its 50th row painted.
    const auto shown = [&] {
        if (!waitFor(idle) || program.model().rowCount() < kRows) return false;
        list->scrollTo(list->model()->index(kRows - 1, 0));
        list->viewport()->repaint();
        return true;
    };
    if (!waitFor([&] { return box->isEnabled(); }))
        return state.SkipWithError("the program did not reach the ready state");
    // Both categories seen once, the one paged through last.
    for (const int category : {kCategories[1], kCategories[0]}) {
        if (!waitFor([&] { return box->isEnabled(); })) return state.SkipWithError("the box stayed locked");
        choose(category);
        if (!shown()) return state.SkipWithError("the first page was not shown");
    }
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = waitFor([&] {
            if (revisit) return box->isEnabled();
            // 下一页 onto the page fetched ahead; back to the first page well before the last, which
            // holds fewer rows.
            const int page = QString::fromStdString(controller.listing().currentPage.value_or("1")).toInt();
            if (idle() && page >= kLastPageUsed && first->isEnabled()) first->click();
            return idle() && next->isEnabled() && (!store || controller.prefetchReady());
        });
        if (!ready) {
            state.SkipWithError("the next click could not be made");
            break;
        }
        state.ResumeTiming();
        if (revisit)
            choose(kCategories[turn++ % 2]);
        else
            next->click();
        if (!shown()) {
            state.SkipWithError("the page's rows were not shown");
            break;
        }
    }
    program.exit();
}
BENCHMARK(clickToFiftiethRow)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"revisit", "store"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return pianta::bench::runWindowBenchmarks(argc, argv);
}
