#pragma once
// What the program remembers between runs (search history, marks on releases, the last place) and its
// cache of pages, detail results and posters, kept on a thread of their own.
//
// How the window uses it: make one Store early in main(), before the window is built, and pass it to the
// objects over it (SearchHistory, ReleaseMarks, LastPlace, PageCache, DetailCache, PosterCache), which
// the window owns and which must go before the Store. Opening, migrating and every read and write of a
// file happen on the store thread; the UI thread only posts work, and answers come back to it as
// queued calls (dropped when their receiver is gone). Writes are batched: committed within
// kBatchDelay, so that a crash loses at most that much. Connect problem() to the status bar: each thing
// the store cannot do is said once, in a short sentence of what will not be remembered.

#include "core/store/StoreFault.h"
#include "core/store/StoreLimits.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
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
        post(area, [this, area, guard = QPointer<QObject>(receiver), work = std::move(work),
                    done = std::move(done)](StoreWorker& worker) {
            auto result = std::make_shared<Result>();
            runReporting(area, worker, [&] { *result = work(worker); });
            deliver([guard, done, result] {
                if (guard) done(std::move(*result));
            });
        });
    }

  signals:
    // The history database is open (or its stand-in in memory): what was remembered can now be read.
    // The page cache opens right after it.
    void opened();
    // What will not be remembered, and why; once for each area and fault.
    void problem(const QString& sentence);

  private:
    // Runs call on the UI thread, unless the Store is gone by then.
    void deliver(std::function<void()> call);
    // Runs work on the store thread; a DatabaseError it throws is reported as a fault of area.
    void runReporting(StoreArea area, StoreWorker& worker, const std::function<void()>& work);
    void report(StoreArea area, StoreFault fault, const std::string& movedTo);

    StoreClock clock_;
    StoreLimits limits_;
    QThread thread_;
    StoreWorker* worker_ = nullptr;
    bool open_ = false;
};

} // namespace pianta
