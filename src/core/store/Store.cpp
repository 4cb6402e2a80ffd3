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
    // posted to it goes with it.
    std::lock_guard lock(mutex);
    if (!store) return;
    Store* target = store;
    QMetaObject::invokeMethod(
        target, [target, call = std::move(call)] { call(*target); }, Qt::QueuedConnection);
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
    worker_->moveToThread(thread_);
    thread_->start();
    QMetaObject::invokeMethod(
        worker_,
        [shared = shared_, worker = worker_] {
            worker->openHistory();
            shared->deliver([](Store& store) {
                store.open_ = true;
                emit store.opened();
            });
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->openPageCache(); }, Qt::QueuedConnection);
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
    // After every job queued before it: the worker commits its batch as it goes, on its own thread.
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_] {
            delete worker;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(kLongestExit / 2))) return true;
    // What is still queued is dropped and the statement running stops; the batch may go with it.
    shared_->interrupt = true;
    return thread_->wait(QDeadlineTimer(kLongestExit / 2));
}

void Store::post(StoreArea area, std::function<void(StoreWorker&)> work) {
    QMetaObject::invokeMethod(
        worker_,
        [shared = shared_, worker = worker_, area, work = std::move(work)] {
            if (shared->interrupt) return;
            runReporting(area, *worker, [&] { work(*worker); });
        },
        Qt::QueuedConnection);
}

void Store::runReporting(StoreArea area, StoreWorker& worker, const std::function<void()>& work) {
    try {
        work();
    } catch (const DatabaseError& error) {
        worker.fail(area, error);
    }
}

void Store::startWaiting(QObject* receiver, std::function<void()> late) {
    if (!receiver) return;
    QTimer::singleShot(kLongestCacheWait, receiver, [store = QPointer<Store>(this), late = std::move(late)] {
        if (store) late();
    });
}

} // namespace pianta
