#pragma once
// The store thread's side of the Store: the open files and the batch of writes not yet committed.
// Only jobs posted through the Store touch it, all on the store thread.

#include "core/store/Database.h"
#include "core/store/OpenDatabase.h"
#include "core/store/PosterFolder.h"
#include "core/store/Store.h"
#include "core/store/StoreFault.h"
#include "core/store/StoreLimits.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace pianta {

// How long a write waits to be committed with the ones after it: a crash loses at most this much, and
// a page's fifty marks cost one commit.
inline constexpr std::chrono::milliseconds kBatchDelay{500};

class StoreWorker : public QObject {
    Q_OBJECT

  public:
    using Reporter = std::function<void(StoreArea area, StoreFault fault, const std::string& movedTo)>;

    // interrupt: raised when the program's end can wait no longer; every statement then stops.
    StoreWorker(StoreLocation location, StoreLimits limits, StoreClock clock,
                const std::atomic<bool>* interrupt, Reporter reporter);
    // Commits the batch.
    ~StoreWorker() override;

    // Opens the history database; then the page cache's (after the first answers of the history);
    // the posters' folder is read at its first use.
    void openHistory();
    void openPageCache();

    // The history database, or the page cache's (made anew when the user has deleted its file).
    Database& database(StoreArea area);
    PosterFolder& posters() { return posters_; }
    const StoreLimits& limits() const { return limits_; }

    // Runs change as one step of the area's batch (begun when none is open): all of it or none.
    void write(StoreArea area, const std::function<void(Database&)>& change);
    // Commits both batches now; false when one of them failed (told, and rolled back).
    bool commit();
    // Commits, then gives the file of area back the room its deleted rows left (VACUUM) and empties its
    // write-ahead log into it, so that the file shrinks to what it holds.
    void compact(StoreArea area);

    void report(StoreArea area, StoreFault fault, const std::string& movedTo = {});

    // What runNextJob() runs (the Store's next job), set before the thread starts.
    void setNextJob(std::function<void()> nextJob) { nextJob_ = std::move(nextJob); }
    // Each job the Store posts wakes this, by name, once.
    Q_INVOKABLE void runNextJob() { nextJob_(); }
    // Commits the batch, goes and ends its thread: the Store is going.
    Q_INVOKABLE void end();
    // Tells a failed job's fault; a page cache found damaged is moved aside and started afresh.
    void fail(StoreArea area, const DatabaseError& error);

  private:
    void tellOpened(StoreArea area, const OpenedDatabase& opened);
    // Takes an opened database as the area's: its statements bounded, stopped by the interrupt.
    void adopt(StoreArea area, Database database);

    StoreLocation location_;
    StoreLimits limits_;
    StoreClock clock_;
    const std::atomic<bool>* interrupt_;
    Reporter reporter_;
    std::function<void()> nextJob_;
    Database history_;
    Database pages_;
    bool pagesOnDisk_ = false;
    PosterFolder posters_;
    QTimer batchTimer_;
};

} // namespace pianta
