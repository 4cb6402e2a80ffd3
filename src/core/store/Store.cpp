#include "core/store/Store.h"

#include "core/store/StoreWorker.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTimer>

#include <set>
#include <utility>

namespace pianta {

void Store::Shared::deliver(std::function<void(Store&)> call) {
    // Held while posting: the Store cannot go in between (its destructor takes the lock), and what is
    // posted to it goes with it (and with it this, which it holds).
    std::lock_guard lock(mutex);
    if (!store) return;
    delivered.push_back(std::move(call));
    // By name: the wake-up carries nothing of its own across the threads.
    QMetaObject::invokeMethod(store, "runDelivered", Qt::QueuedConnection);
}

void Store::runDelivered() {
    shared_->runDelivered();
}

void Store::Shared::runDelivered() {
    std::function<void(Store&)> call;
    Store* target = nullptr;
    {
        std::lock_guard lock(mutex);
        if (delivered.empty() || !store) return;
        call = std::move(delivered.front());
        delivered.pop_front();
        target = store;
    }
    call(*target);
}

Store::Store(StoreLocation location, StoreLimits limits, StoreClock clock, QObject* parent)
    : QObject(parent), clock_(clock ? std::move(clock) : [] { return std::chrono::system_clock::now(); }),
      limits_(limits), shared_(std::make_shared<Shared>()), thread_(new QThread) {
    shared_->store = this;
    thread_->setObjectName(QStringLiteral("store"));
    // The reporter runs on the store thread; each area and fault goes to the UI thread once.
    auto reported = std::make_shared<std::set<std::pair<StoreArea, StoreFault>>>();
    worker_ = new StoreWorker(
        std::move(location), limits, clock_, &shared_->interrupt,
        [shared = shared_, reported](StoreArea area, StoreFault fault, const std::string& movedTo) {
            if (!reported->insert({area, fault}).second) return;
            const QString sentence = QString::fromStdString(storeFaultSentence(area, fault, movedTo));
            shared->deliver([sentence](Store& store) { emit store.problem(sentence); });
        });
    // Set before the thread starts, and so seen by it: what each wake-up of the worker runs.
    worker_->setNextJob([shared = shared_, worker = worker_] { shared->runJob(*worker); });
    worker_->moveToThread(thread_);
    thread_->start();
    post(StoreArea::History, [shared = shared_](StoreWorker& worker) {
        worker.openHistory();
        shared->deliver([](Store& store) {
            store.open_ = true;
            emit store.opened();
        });
    });
    post(StoreArea::Pages, [](StoreWorker& worker) { worker.openPageCache(); });
}

Store::~Store() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->store = nullptr;
    }
    if (endThread()) {
        delete thread_;
        return;
    }
    // Held by the system (a file system that does not answer): the thread, its worker and what they
    // share stay for the process to end; nothing of theirs refers to this Store any more.
    thread_->setParent(nullptr);
}

bool Store::endThread() {
    if (!thread_->isRunning()) {
        delete worker_;
        return true;
    }
    // After every job posted before it, interrupted or not: the worker commits its batch as it goes.
    QMetaObject::invokeMethod(worker_, "end", Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(kLongestExit / 2))) return true;
    // What is still queued is dropped and the statement running stops; the batch may go with it.
    shared_->interrupt = true;
    return thread_->wait(QDeadlineTimer(kLongestExit / 2));
}

void Store::Shared::runJob(StoreWorker& worker) {
    Job job;
    {
        std::lock_guard lock(mutex);
        if (jobs.empty()) return;
        job = std::move(jobs.front());
        jobs.pop_front();
    }
    if (interrupt) return;
    runReporting(job.area, worker, [&] { job.work(worker); });
}

void Store::post(StoreArea area, std::function<void(StoreWorker&)> work) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs.push_back({area, std::move(work)});
    }
    // By name: the wake-up carries nothing of its own across the threads.
    QMetaObject::invokeMethod(worker_, "runNextJob", Qt::QueuedConnection);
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

void Store::probe() {
    if (probing_) return;
    probing_ = true;
    ask<int>(
        StoreArea::Pages, this, [](StoreWorker&) { return 0; }, [](int) {});
}

void Store::startWaiting(QObject* receiver, std::function<void()> late) {
    if (!receiver) return;
    QTimer::singleShot(limits_.longestCacheWait, receiver,
                       [store = QPointer<Store>(this), late = std::move(late)] {
                           if (store) late();
                       });
}

} // namespace pianta
