// What the watch list costs. First, the UI thread's CPU time for one check of a followed keyword against
// the local demo site over HTTP, two releases added before each (the page read on a worker, the seen
// links asked of the store's thread, the merge, the rules and the store's transaction posted): the
// median and the worst of the checks. Then the process's CPU (getrusage) while the event loop idles for
// a while, without anything followed and with 200 followed items checked on the system's clock.
//   watch_check_bench [checks] [idle seconds]

#include "DemoSite.h"
#include "browse/watch/WatchChecker.h"
#include "core/async/WorkerThreads.h"
#include "core/net/ConnectionPool.h"
#include "core/net/HttpPageSource.h"
#include "core/store/Store.h"
#include "core/store/WatchListStore.h"
#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace pianta;
using namespace std::chrono_literals;

constexpr int kDefaultChecks = 50;
constexpr int kDefaultIdleSeconds = 20;
constexpr int kFollowedItems = 200;

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool processUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

std::unique_ptr<Store> storeIn(const QTemporaryDir& folder) {
    const std::filesystem::path path(folder.path().toStdString());
    return std::make_unique<Store>(StoreLocation{path / "pianta.db", path / "cache"}, StoreLimits{});
}

int uiThreadPerCheck(int checks) {
    demo::DemoSiteOptions options;
    options.growable = true;
    demo::DemoSite site(options);
    QTemporaryDir folder;
    if (!site.Start() || !folder.isValid()) return 1;
    ConnectionPool connections;
    HttpPageSource pages(&connections);
    WorkerThreads runner;
    test::FakeClock clock;
    std::unique_ptr<Store> store = storeIn(folder);
    WatchListStore watch(*store);
    WatchChecker checker(SiteAddresses(site.BaseUrl()), watch, pages, runner, clock);
    int told = 0;
    QObject::connect(&checker, &WatchChecker::checked, [&told] { ++told; });
    if (!processUntil([&] { return watch.isLoaded(); })) return 1;
    watch.follow(Listing::search("英雄"));
    checker.start();

    std::vector<double> costs;
    for (int check = 0; check <= checks; ++check) {
        site.AddReleases({0, "英雄"}, 2);
        const int before = told;
        double spent = 0;
        // Only the UI thread's own work is counted: the waits in between are not.
        while (told == before) {
            const double start = threadCpuMs();
            clock.advance(clock.nextTimerIn().value_or(1s));
            QCoreApplication::processEvents();
            spent += threadCpuMs() - start;
            if (told != before) break;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            const double handled = threadCpuMs();
            QCoreApplication::processEvents();
            spent += threadCpuMs() - handled;
        }
        if (check > 0) costs.push_back(spent); // the first is the baseline
    }
    std::sort(costs.begin(), costs.end());
    std::printf("UI thread per check (%d checks, 2 new releases each): median %.3f ms, worst %.3f ms\n",
                static_cast<int>(costs.size()), costs[costs.size() / 2], costs.back());
    return 0;
}

double idleCpu(int seconds, int items) {
    demo::DemoSite site;
    QTemporaryDir folder;
    if (!site.Start() || !folder.isValid()) return -1;
    ConnectionPool connections;
    HttpPageSource pages(&connections);
    WorkerThreads runner;
    SystemClock clock;
    std::unique_ptr<Store> store = storeIn(folder);
    WatchListStore watch(*store);
    WatchChecker checker(SiteAddresses(site.BaseUrl()), watch, pages, runner, clock);
    if (!processUntil([&] { return watch.isLoaded(); })) return -1;
    for (int i = 0; i < items; ++i)
        watch.follow(Listing::search("关键词" + std::to_string(i)));
    checker.start();
    QCoreApplication::processEvents();
    const double before = processCpuMs();
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), &loop, &QEventLoop::quit);
    loop.exec();
    return processCpuMs() - before;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int checks = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultChecks;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultIdleSeconds;
    if (uiThreadPerCheck(checks) != 0) return 1;
    const double none = idleCpu(seconds, 0);
    const double followed = idleCpu(seconds, kFollowedItems);
    std::printf("process CPU over %d s idle: nothing followed %.1f ms, %d followed %.1f ms\n", seconds, none,
                kFollowedItems, followed);
    return none < 0 || followed < 0;
}
