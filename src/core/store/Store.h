#pragma once
// What the program remembers between runs (search history, marks on releases, the last place, the
// watch list) and its cache of pages, detail results and posters, kept on a thread of their own.
//
// How the program uses it: one Store, made with the objects over it (SearchHistory, ReleaseMarks,
// LastPlace, PageCache, DetailCache, PosterCache; gui/shell/StoreParts.h), which must go before it; what
// uses those objects (the browse controller, the loaders, the marking, the windows) goes before them.
// Opening, migrating and every read and write of a file happen on the store thread; the UI thread only posts
// work, and answers come back to it as queued calls (dropped when their receiver is gone). Writes are
// batched: committed within kBatchDelay, so that a crash loses at most that much. Connect problem() to the
// status bar: each thing the store cannot do is said once, in a short sentence of what will not be
// remembered.
//
// Nothing waits on the store thread for long: what a load asks of the cache (askBriefly) is a miss when
// no answer has come within StoreLimits::longestCacheWait, and the Store's destruction waits at most
// kLongestExit for the thread (what is queued then is dropped and the statement running is stopped; a thread
// still held by the system past that is left to end with the process).

#include "core/store/StoreFault.h"
#include "core/store/StoreLimits.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace pianta {

class StoreWorker;

// The time marks and cache entries are stamped with; tests pass their own.
using StoreClock = std::function<std::chrono::system_clock::time_point()>;

// Where the store keeps its files (see DataLocation).
struct StoreLocation {
    std::filesystem::path databaseFile; // the history database
    std::filesystem::path cacheFolder;  // the page cache database and the posters' folder
};

inline constexpr std::string_view kPageCacheFileName = "pages.db";
inline constexpr std::string_view kPosterFolderName = "posters";

// How long the program's end waits for the store: what is queued is done within the first half (the
// last batch committed), then the statement running is stopped and the rest dropped.
inline constexpr std::chrono::milliseconds kLongestExit{1000};

class Store : public QObject {
    Q_OBJECT

  public:
    // Starts the store thread, which opens the files; returns at once.
    Store(StoreLocation location, StoreLimits limits = {}, StoreClock clock = {}, QObject* parent = nullptr);
    // Commits what is pending, closes the files and ends the thread.
    ~Store() override;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    std::chrono::system_clock::time_point now() const { return clock_(); }
    const StoreLimits& limits() const { return limits_; }
    // Whether opened() has been delivered.
    bool isOpen() const { return open_; }

    // Runs work on the store thread, after everything posted before it. A DatabaseError it throws is
    // reported as a fault of area.
    void post(StoreArea area, std::function<void(StoreWorker&)> work);

    // Shrinks the file of area to what it holds, after everything posted before (a cleared cache).
    void compact(StoreArea area);

    // Runs work on the store thread and hands its result to done on the UI thread, while receiver
    // lives. When work fails, done gets Result{} (a miss) and the fault is reported.
    template <typename Result>
    void ask(StoreArea area, QObject* receiver, std::function<Result(StoreWorker&)> work,
             std::function<void(Result)> done) {
        post(area, [shared = shared_, area, guard = QPointer<QObject>(receiver), work = std::move(work),
                    done = std::move(done)](StoreWorker& worker) {
            auto result = std::make_shared<Result>();
            runReporting(area, worker, [&] { *result = work(worker); });
            shared->deliver([guard, done, result](Store& store) {
                store.answered();
                if (guard) done(std::move(*result));
            });
        });
    }

    // As ask(), for what a load waits on: when no answer has come within StoreLimits::longestCacheWait, done
    // gets Result{} (a miss) and the answer, when it comes, is dropped. While an answer is that late, later
    // questions are a miss at once (after this returns), and are not asked.
    template <typename Result>
    void askBriefly(StoreArea area, QObject* receiver, std::function<Result(StoreWorker&)> work,
                    std::function<void(Result)> done) {
        auto pending = std::make_shared<std::function<void(Result)>>(std::move(done));
        const auto answer = [pending](Result result) {
            if (!*pending) return; // answered already
            const auto call = std::exchange(*pending, {});
            call(std::move(result));
        };
        if (!receiver) return;
        if (late_) {
            QMetaObject::invokeMethod(
                receiver, [answer] { answer(Result{}); }, Qt::QueuedConnection);
            probe();
            return;
        }
        ask<Result>(area, receiver, std::move(work), answer);
        startWaiting(receiver, [this, pending, answer] {
            if (!*pending) return; // answered in time
            late_ = true;
            answer(Result{});
        });
    }

  signals:
    // The history database is open (or its stand-in in memory): what was remembered can now be read.
    // The page cache opens right after it.
    void opened();
    // What will not be remembered, and why; once for each area and fault.
    void problem(const QString& sentence);

  private:
    // What the store thread's jobs share with the Store, which they may outlive: the way back to the
    // UI thread (closed when the Store goes) and the interruption of the exit.
    struct Shared {
        std::mutex mutex;
        Store* store = nullptr; // under mutex
        // Jobs on their way to the store thread and calls on their way back to the UI thread, oldest
        // first, under mutex: the lock, which tools that check threads see, hands each over (Qt's event
        // queue, which carries the wake-up, they do not).
        struct Job {
            StoreArea area;
            std::function<void(StoreWorker&)> work;
        };
        std::deque<Job> jobs;
        std::deque<std::function<void(Store&)>> delivered;
        // Raised at the exit's deadline: queued jobs are dropped and the statement running stops.
        std::atomic<bool> interrupt{false};
        // Runs call with the Store on the UI thread, unless the Store is gone by then.
        void deliver(std::function<void(Store&)> call);
        // On the UI thread: the oldest call delivered.
        void runDelivered();
        // On the store thread: the oldest job posted, unless the exit has interrupted the store.
        void runJob(StoreWorker& worker);
    };

    // The oldest call delivered to the UI thread (Shared::deliver wakes it by name).
    Q_INVOKABLE void runDelivered();
    // Runs work on the store thread; a DatabaseError it throws is reported as a fault of area.
    static void runReporting(StoreArea area, StoreWorker& worker, const std::function<void()>& work);
    // An answer arrived: the store thread is moving.
    void answered() {
        late_ = false;
        probing_ = false;
    }
    // While answers are late: asks once whether the store thread answers again.
    void probe();
    // Calls late after StoreLimits::longestCacheWait, unless receiver is gone.
    void startWaiting(QObject* receiver, std::function<void()> late);
    // Ends the store thread within kLongestExit; true when it ended.
    bool endThread();

    StoreClock clock_;
    StoreLimits limits_;
    std::shared_ptr<Shared> shared_;
    QThread* thread_ = nullptr; // left to the process when it does not end in time
    StoreWorker* worker_ = nullptr;
    bool open_ = false;
    bool late_ = false;    // an answer is overdue
    bool probing_ = false; // a question is on its way whose answer ends late_
};

} // namespace pianta
