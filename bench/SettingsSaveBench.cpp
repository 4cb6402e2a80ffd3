// What saving a setting costs the UI thread when config.ini is large (10 MB of a user's own comments):
// the time the call to Settings::set takes, the UI thread's processor time over the whole save (the
// call and taking the result), and the time until the result is back.
//   settings_save_bench [--benchmark_filter=...]

#include "core/config/Settings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace pianta;
using Steady = std::chrono::steady_clock;

constexpr std::size_t kConfigBytes = 10 * 1000 * 1000;
constexpr std::size_t kCommentLineBytes = 100;

// The processor time the calling thread has used, in seconds.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct LargeConfig {
    QTemporaryDir dir;
    std::filesystem::path file;
    LargeConfig() : file(std::filesystem::path(dir.path().toStdString()) / "config.ini") {
        std::ofstream out(file, std::ios::binary);
        out << "[translate]\r\n";
        const std::string line = ";" + std::string(kCommentLineBytes - 3, 'x') + "\r\n";
        for (std::size_t written = 0; written < kConfigBytes; written += line.size())
            out << line;
    }
};

// The time Settings::set holds the UI thread, and the time until the save's result arrives.
void SaveLargeConfig(benchmark::State& state) {
    LargeConfig config;
    Settings settings(config.file);
    bool ticked = false;
    double callSeconds = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        ticked = !ticked;
        bool done = false;
        const double cpuStart = threadCpuSeconds();
        const auto start = Steady::now();
        settings.set(setting::TranslateMode, ticked, nullptr, [&done](SaveResult) { done = true; });
        callSeconds += std::chrono::duration<double>(Steady::now() - start).count();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        cpuSeconds += threadCpuSeconds() - cpuStart;
        benchmark::DoNotOptimize(done);
    }
    const auto perSave = [&state](double seconds) {
        return benchmark::Counter(seconds * 1000.0 / static_cast<double>(state.iterations()));
    };
    state.counters["call_ms"] = perSave(callSeconds);
    state.counters["ui_cpu_ms"] = perSave(cpuSeconds);
}
BENCHMARK(SaveLargeConfig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
