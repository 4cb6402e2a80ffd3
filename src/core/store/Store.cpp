#include "core/store/Store.h"

#include "core/store/StoreWorker.h"

#include <QMetaObject>

#include <set>
#include <utility>

namespace pianta {

Store::Store(StoreLocation location, StoreLimits limits, StoreClock clock, QObject* parent)
    : QObject(parent), clock_(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }),
      limits_(limits) {
    thread_.setObjectName(QStringLiteral("store"));
    // The reporter runs on the store thread; each area and fault goes to the UI thread once.
    auto reported = std::make_shared<std::set<std::pair<StoreArea, StoreFault>>>();
    worker_ = new StoreWorker(std::move(location), limits, clock_,
                              [this, reported](StoreArea area, StoreFault fault, const std::string& movedTo) {
                                  if (!reported->insert({area, fault}).second) return;
                                  report(area, fault, movedTo);
                              });
    worker_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        worker_,
        [this] {
            worker_->openHistory();
            deliver([this] {
                open_ = true;
                emit opened();
            });
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        worker_, [this] { worker_->openPageCache(); }, Qt::QueuedConnection);
}

Store::~Store() {
    if (thread_.isRunning()) {
        // The worker commits what is pending as it goes, on its own thread.
        QMetaObject::invokeMethod(
            worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    } else {
        delete worker_;
    }
}

void Store::post(StoreArea area, std::function<void(StoreWorker&)> work) {
    QMetaObject::invokeMethod(
        worker_,
        [this, area, work = std::move(work)] { runReporting(area, *worker_, [&] { work(*worker_); }); },
        Qt::QueuedConnection);
}

void Store::compact(StoreArea area) {
    post(area, [area](StoreWorker& worker) { worker.compact(area); });
}

void Store::runReporting(StoreArea area, StoreWorker& worker, const std::function<void()>& work) {
    try {
        work();
    } catch (const DatabaseError& error) {
        worker.fail(area, error);
    }
}

void Store::deliver(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void Store::report(StoreArea area, StoreFault fault, const std::string& movedTo) {
    const QString sentence = QString::fromStdString(storeFaultSentence(area, fault, movedTo));
    deliver([this, sentence] { emit problem(sentence); });
}

} // namespace pianta
