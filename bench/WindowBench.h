#pragma once
// What the benchmarks of the whole (headless) window share: waiting on the event loop for a condition,
// and a main() that runs the Google Benchmark programs in a QApplication.

#include "gui/widgets/Look.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace pianta::bench {

// Runs the event loop until done() holds; false when timeout passes first.
inline bool processEventsUntil(const std::function<bool()>& done,
                               std::chrono::seconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(50);
    }
    return true;
}

// main(): the benchmarks registered, in an application on the offscreen screen unless another is set.
inline int runWindowBenchmarks(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(baseFont());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace pianta::bench
