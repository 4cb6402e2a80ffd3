// Browsing speed against the local demo site: from a category choice in the real (headless) window to
// the last row of its 50-release page in the list (download, parse, the model's reset, the status bar,
// the paging buttons). Arg 0: the window hidden, the program's own work alone; arg 1: shown, with the
// painting of the list and the status bar that the event loop does meanwhile.
//   browse_bench [--benchmark_repetitions=N ...]

#include "DemoSite.h"
#include "QuietDesktop.h"
#include "WindowBench.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/ConfigStore.h"
#include "core/config/DataLocation.h"
#include "core/site/ForumAddresses.h"
#include "core/text/Charset.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Program.h"
#include "gui/widgets/Look.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>

namespace {

using namespace pianta;
using bench::processEventsUntil;

using bench::QuietDesktop;

// config.ini as a first save writes it: the default list, opening links in the browser.
constexpr const char* kConfigLines = "[颜色配置]\r\n颜色配置=65280\r\n"
                                     "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n"
                                     "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n"
                                     "[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=1\r\n";

// 欧美电影: a full first page of 50 releases.
constexpr int kFullPageCategory = 2;

void categoryChoiceToLastRow(benchmark::State& state) {
    demo::DemoSite site;
    QTemporaryDir directory;
    if (!site.Start() || !directory.isValid())
        return state.SkipWithError("no demo site or temporary directory");
    const std::filesystem::path folder = directory.path().toStdString();
    std::ofstream(folder / kConfigFileName, std::ios::binary) << utf8ToGb18030(kConfigLines);
    QuietDesktop desktop;
    ProgramOptions options;
    options.configFile = folder / kConfigFileName;
    options.logoFile = folder / "logo.png";
    options.siteBaseUrl = site.BaseUrl();
    options.logoUrl = forumAt(site.BaseUrl()).logo;
    options.forumHomeUrl = site.BaseUrl();
    options.step = std::chrono::milliseconds(1); // the cooldown is not what is measured
    options.desktop = &desktop;
    // A marker of its own: a copy of the program the user runs meanwhile does not stop the benchmark.
    options.instanceName = "pianta-bench-" + std::to_string(QCoreApplication::applicationPid());
    Program program(std::move(options));
    if (!program.start()) return state.SkipWithError("the program did not start");
    MainWindow& window = program.window();
    window.findChild<QAbstractButton*>(QString::fromUtf8(names::kExplanationCloseButton))->click();
    auto* box = window.findChild<QComboBox*>(QString::fromUtf8(names::kCategoryBox));
    BrowseController& controller = program.controller();
    if (!processEventsUntil([&] { return box->isEnabled(); }))
        return state.SkipWithError("the program did not reach the ready state");
    if (state.range(0) == 0) window.hide();

    for (auto _ : state) {
        state.PauseTiming();
        if (!processEventsUntil([&] { return box->isEnabled(); })) {
            state.SkipWithError("the category box stayed locked");
            break;
        }
        state.ResumeTiming();
        box->setCurrentIndex(kFullPageCategory);
        emit box->activated(kFullPageCategory);
        // Done once the load has come back and the rows are in the model.
        if (!processEventsUntil([&] { return controller.activity() == BrowseController::Activity::Idle; }) ||
            program.model().rowCount() < 40) {
            state.SkipWithError("the page's rows were not shown");
            break;
        }
    }
    program.exit();
}
BENCHMARK(categoryChoiceToLastRow)
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return pianta::bench::runWindowBenchmarks(argc, argv);
}
