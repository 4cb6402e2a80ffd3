// Peak memory of the program while its window loads a page at the body cap, five times over: the rise
// of the resident set above the idle program (started, ready, one ordinary page shown) at its highest,
// and what stays after the loads. The page is served by a child process, so that its copy of the
// body is not counted. Linux (/proc/self/status, clear_refs).
//   window_memory [minimal-rows|invalid-gbk|long-rows|runaway-rows]   (none: each in a process of its own)

#include "BenchProgram.h"
#include "MemoryScenarios.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/DataLocation.h"
#include "core/net/HttpClient.h"
#include "core/system/MemoryPolicy.h"
#include "core/text/Charset.h"
#include "gui/ControlNames.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Program.h"
#include "gui/widgets/Look.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace pianta;

constexpr int kLoads = 5;

using bench::MemoryScenario;
using bench::statusKiB;

bool processEventsUntil(const std::function<bool()>& done,
                        std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

// Serves the scenario's page at /index.php and an ordinary page at /ordinary.php from a child process;
// gives its port (0 on failure) and its process id.
int serveInChild(const MemoryScenario& scenario, pid_t& child) {
    int ports[2];
    if (pipe(ports) != 0) return 0;
    child = fork();
    if (child == 0) {
        const std::string body = scenario.body();
        const std::string ordinary = bench::ListPage(50);
        httplib::Server server;
        server.Get("/index.php", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, scenario.contentType);
        });
        server.Get("/ordinary.php", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(ordinary, "text/html; charset=utf-8");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        if (write(ports[1], &port, sizeof port) != sizeof port) _exit(1);
        server.listen_after_bind();
        _exit(0);
    }
    int port = 0;
    if (read(ports[0], &port, sizeof port) != sizeof port) port = 0;
    close(ports[0]);
    close(ports[1]);
    return port;
}

int measure(const MemoryScenario& scenario, int argc, char** argv) {
    returnLargeBlocksToTheSystem(); // as main() does
    pid_t server = 0;
    const int port = serveInChild(scenario, server);
    if (port == 0) return 1;
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(baseFont());
    QTemporaryDir directory;
    const std::filesystem::path folder = directory.path().toStdString();
    bench::QuietDesktop desktop;
    ProgramOptions options = bench::programOptionsIn(folder, desktop);
    options.siteBaseUrl = base;
    options.step = std::chrono::milliseconds(1);
    Program program(std::move(options));
    if (!program.start()) return 1;
    program.window().findChild<QAbstractButton*>(QString::fromUtf8(names::kExplanationCloseButton))->click();
    BrowseController& controller = program.controller();
    const auto load = [&](const std::string& address) {
        controller.openListing({ListingKind::Category, address, -1, {}});
        return processEventsUntil([&] { return controller.activity() == BrowseController::Activity::Idle; });
    };
    if (!load(base + "ordinary.php")) return 1;
    processEventsUntil([] { return false; }, std::chrono::seconds(1)); // start-up downloads settle
    const long idle = statusKiB("VmRSS");

    bench::resetPeakMemory();
    long highest = 0;
    int rows = 0;
    for (int i = 0; i < kLoads; ++i) {
        if (!load(base + "index.php")) return 1;
        QCoreApplication::processEvents(); // the rows painted
        highest = std::max(highest, statusKiB("VmHWM"));
        rows = program.model().rowCount();
    }
    const long after = statusKiB("VmRSS");
    std::printf("%-13s %d loads, %6d rows: peak %6.1f MiB above idle (%5.1f MiB), %6.1f MiB kept after\n",
                scenario.name, kLoads, rows, static_cast<double>(highest - idle) / 1024.0,
                static_cast<double>(idle) / 1024.0, static_cast<double>(after - idle) / 1024.0);
    program.exit();
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> names(argv + 1, argv + argc);
    if (names.empty()) {
        int status = 0;
        for (const MemoryScenario& scenario : bench::kMemoryScenarios)
            status |= std::system((std::string(argv[0]) + " " + scenario.name).c_str());
        return status == 0 ? 0 : 1;
    }
    for (const MemoryScenario& scenario : bench::kMemoryScenarios)
        if (names.size() == 1 && names[0] == scenario.name) return measure(scenario, argc, argv);
    std::cerr << "usage: window_memory [minimal-rows|invalid-gbk|long-rows|runaway-rows]\n";
    return 2;
}
