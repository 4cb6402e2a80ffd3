// Browsing speed against the local demo site: from a category choice in the real window to the last
// row of its 50-release page shown (download, parse, row-by-row write, status bar, paging buttons).
//   browse_bench [--benchmark_repetitions=N ...]   (runs headless)

#include "DemoSite.h"
#include "app/MainWindow.h"
#include "app/Program.h"
#include "core/text/Charset.h"
#include "platform/Desktop.h"
#include "results/ListLayout.h"
#include "core/site/SiteAddresses.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>

namespace {

using namespace pianta;

// Opens nothing and asks nothing: a benchmark has no one to answer a message box.
class QuietDesktop : public Desktop {
  public:
    void SetClipboardText(const std::string&) override {}
    void ShowMessage(QWidget*, const std::string&, const std::string&, MessageIcon) override {}

  protected:
    void Open(const std::string&) override {}
};

// config.ini as a first save writes it: the default list, opening links in the browser.
constexpr const char* kConfigLines = "[颜色配置]\r\n颜色配置=65280\r\n"
                                     "[显示模式(1,默认;2,普通)]\r\n显示模式=1\r\n"
                                     "[透明度:可修改数值(100-255)]\r\n透明度=200\r\n"
                                     "[打开方式(1,浏览器打开；2，复制到剪辑版)]\r\n打开方式=1\r\n";

// 欧美电影: a full first page of 50 releases.
constexpr int kFullPageCategory = 2;

bool ProcessEventsUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

void CategoryChoiceToLastRow(benchmark::State& state) {
    demo::DemoSite site;
    QTemporaryDir directory;
    if (!site.Start() || !directory.isValid())
        return state.SkipWithError("no demo site or temporary directory");
    {
        std::ofstream config(directory.filePath(QStringLiteral("config.ini")).toStdString(),
                             std::ios::binary);
        config << utf8ToGb18030(kConfigLines);
    }
    QuietDesktop desktop;
    ProgramOptions options;
    options.dataDirectory = directory.path().toStdString();
    options.settings.siteBaseUrl = site.BaseUrl();
    options.settings.stepInterval = std::chrono::milliseconds(1); // the cooldown is not what is measured
    // The program's own interval between event batches while rows are written (arg 16), or events after
    // every row (arg 0), for comparison.
    options.settings.rowEventInterval = std::chrono::milliseconds(state.range(0));
    options.desktop = &desktop;
    Program program(std::move(options));
    if (!program.Start()) return state.SkipWithError("the program did not start");
    MainControls& ui = program.Controls();
    ui.按钮_关闭说明->click();
    if (!ProcessEventsUntil(
            [&] { return ui.组合框_分类->isEnabled() && program.State().DisplayMode == "1"; }))
        return state.SkipWithError("the program did not reach the ready state");

    for (auto _ : state) {
        state.PauseTiming();
        if (!ProcessEventsUntil([&] { return ui.组合框_分类->isEnabled(); })) {
            state.SkipWithError("the category box stayed locked");
            break;
        }
        ui.超级列表框_默认->clear();
        state.ResumeTiming();
        ui.组合框_分类->setCurrentIndex(kFullPageCategory);
        emit ui.组合框_分类->activated(kFullPageCategory);
        // The handler returns once the last row is in the list and the status bar is written.
        if (ui.超级列表框_默认->topLevelItemCount() < 40) {
            state.SkipWithError("the page's rows were not shown");
            break;
        }
    }
    program.ExitProgram();
}
BENCHMARK(CategoryChoiceToLastRow)->Arg(16)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(BaseFont());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
