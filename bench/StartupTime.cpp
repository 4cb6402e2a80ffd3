// Start-up to a visible window: the time from the start of a fresh process to the main window's first
// frame on the (headless) screen, as main() builds it, and the process's resident set then. Each run is
// a process of its own; the figures are the median and the spread over the runs.
//   startup_time [runs]           (default 15)
//   startup_time --once           one run, prints "<milliseconds> <KiB>"

#include "BenchProgram.h"

#include "core/config/DataLocation.h"
#include "core/system/MemoryPolicy.h"
#include "core/text/Charset.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Program.h"
#include "gui/widgets/Look.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pianta;
using Steady = std::chrono::steady_clock;

constexpr int kDefaultRuns = 15;

long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int once(const Steady::time_point started, int argc, char** argv) {
    returnLargeBlocksToTheSystem();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(baseFont());
    QTemporaryDir directory;
    const std::filesystem::path folder = directory.path().toStdString();
    bench::QuietDesktop desktop;
    ProgramOptions options = bench::programOptionsIn(folder, desktop);
    options.storeFile = folder / kStoreFileName;
    options.cacheFolder = folder / kPortableCacheFolderName;
    options.siteBaseUrl = "http://127.0.0.1:9/";
    Program program(std::move(options));
    if (!program.start()) return 1;
    const auto deadline = Steady::now() + std::chrono::seconds(30);
    while (!(program.window().windowHandle() && program.window().windowHandle()->isExposed())) {
        if (Steady::now() > deadline) return 1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double ms = std::chrono::duration<double, std::milli>(Steady::now() - started).count();
    // The store's first answers and the first idle moment settle before the memory is read.
    const auto settle = Steady::now() + std::chrono::seconds(1);
    while (Steady::now() < settle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::printf("%.2f %ld\n", ms, residentKiB());
    program.exit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Steady::time_point started = Steady::now();
    if (argc > 1 && std::string(argv[1]) == "--once") return once(started, argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    std::vector<double> times;
    std::vector<long> memory;
    for (int i = 0; i < runs; ++i) {
        std::unique_ptr<FILE, int (*)(FILE*)> child(popen((std::string(argv[0]) + " --once").c_str(), "r"),
                                                    pclose);
        double ms = 0;
        long kib = 0;
        if (!child || std::fscanf(child.get(), "%lf %ld", &ms, &kib) != 2) return 1;
        times.push_back(ms);
        memory.push_back(kib);
    }
    std::sort(times.begin(), times.end());
    std::sort(memory.begin(), memory.end());
    const auto middle = static_cast<std::size_t>(runs / 2);
    std::printf("start to visible window, %d runs: median %.1f ms (%.1f–%.1f); resident after 1 s: "
                "median %.1f MiB\n",
                runs, times[middle], times.front(), times.back(),
                static_cast<double>(memory[middle]) / 1024.0);
    return 0;
}
