#include "core/store/StoreWorker.h"

#include "core/store/Schema.h"

#include <QThread>

#include <algorithm>
#include <limits>
#include <system_error>

namespace pianta {

namespace {

// The longest value the history database holds: keywords, release links and the last place are a few
// hundred bytes, a row of a page at most 4 KiB. A longer one is refused before it is read.
constexpr int kLongestHistoryValue = 1 << 20;
// Besides a page's body, a row of the page cache holds its address.
constexpr int kPageRowRoom = 64 << 10;

} // namespace

StoreWorker::StoreWorker(StoreLocation location, StoreLimits limits, StoreClock clock,
                         const std::atomic<bool>* interrupt, Reporter reporter)
    : location_(std::move(location)), limits_(limits), clock_(std::move(clock)), interrupt_(interrupt),
      reporter_(std::move(reporter)),
      posters_(location_.cacheFolder / kPosterFolderName, limits.posterBytes, limits.largestPoster),
      batchTimer_(this) {
    batchTimer_.setSingleShot(true);
    batchTimer_.setInterval(kBatchDelay);
    connect(&batchTimer_, &QTimer::timeout, this, &StoreWorker::commit);
}

StoreWorker::~StoreWorker() {
    commit();
}

void StoreWorker::end() {
    QThread* const thread = this->thread();
    delete this;
    thread->quit();
}

void StoreWorker::openHistory() {
    OpenedDatabase history = openStoreDatabase(location_.databaseFile, historySchema(), clock_());
    tellOpened(StoreArea::History, history);
    adopt(StoreArea::History, std::move(history.database));
}

void StoreWorker::adopt(StoreArea area, Database database) {
    database.setInterrupt(interrupt_);
    const std::uint64_t pageRow = limits_.largestPage + kPageRowRoom;
    database.setLengthLimit(area == StoreArea::Pages ? static_cast<int>(std::min<std::uint64_t>(
                                                           pageRow, std::numeric_limits<int>::max()))
                                                     : kLongestHistoryValue);
    (area == StoreArea::Pages ? pages_ : history_) = std::move(database);
}

void StoreWorker::openPageCache() {
    OpenedDatabase pages =
        openStoreDatabase(location_.cacheFolder / kPageCacheFileName, pageCacheSchema(), clock_());
    pagesOnDisk_ = !pages.fault || *pages.fault == StoreFault::MovedAside;
    tellOpened(StoreArea::Pages, pages);
    adopt(StoreArea::Pages, std::move(pages.database));
}

void StoreWorker::tellOpened(StoreArea area, const OpenedDatabase& opened) {
    if (opened.fault) report(area, *opened.fault, opened.movedTo.filename().string());
}

void StoreWorker::fail(StoreArea area, const DatabaseError& error) {
    const StoreFault fault = faultOf(error);
    if (area != StoreArea::Pages || fault != StoreFault::Corrupt || !pagesOnDisk_) return report(area, fault);
    pages_.close();
    OpenedDatabase fresh =
        replaceDamagedDatabase(location_.cacheFolder / kPageCacheFileName, pageCacheSchema(), clock_());
    pagesOnDisk_ = !fresh.fault || *fresh.fault == StoreFault::MovedAside;
    tellOpened(StoreArea::Pages, fresh);
    adopt(StoreArea::Pages, std::move(fresh.database));
}

Database& StoreWorker::database(StoreArea area) {
    if (area != StoreArea::Pages) return history_;
    std::error_code error;
    if (pagesOnDisk_ && !std::filesystem::exists(location_.cacheFolder / kPageCacheFileName, error)) {
        // The user cleared the cache folder: what the file held is gone, and a new file takes its place.
        pages_.close();
        openPageCache();
    }
    return pages_;
}

// Of three writes in one batch, if only the second throws, its savepoint is undone alone and the
// other two stay in the batch. The error is thrown on, so that showPage can fall back or Store can
// report it.
void StoreWorker::write(StoreArea area, const std::function<void(Database&)>& change) {
    Database& db = database(area);
    if (!db.inTransaction()) {
        db.execute("BEGIN IMMEDIATE");
        // Later writes do not restart the timer, so a steady run of them cannot put off the
        // commit.
        if (!batchTimer_.isActive()) batchTimer_.start();
    }
    db.execute("SAVEPOINT step");
    try {
        change(db);
        db.execute("RELEASE step");
    } catch (const DatabaseError&) {
        if (db.inTransaction()) {
            try {
                // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE must still
                // remove it.
                db.execute("ROLLBACK TO step");
                db.execute("RELEASE step");
            } catch (const DatabaseError&) {
                // The whole batch was rolled back by SQLite (a full disk, an I/O error).
            }
        }
        throw;
    }
}

bool StoreWorker::commit() {
    batchTimer_.stop();
    bool committed = true;
    for (const StoreArea area : {StoreArea::History, StoreArea::Pages}) {
        Database& db = area == StoreArea::History ? history_ : pages_;
        if (!db.isOpen() || !db.inTransaction()) continue;
        try {
            db.execute("COMMIT");
        } catch (const DatabaseError& error) {
            committed = false;
            fail(area, error);
            try {
                if (db.inTransaction()) db.execute("ROLLBACK");
            } catch (const DatabaseError&) {
                // Nothing more can be done for this batch.
            }
        }
    }
    return committed;
}

void StoreWorker::compact(StoreArea area) {
    commit();
    Database& db = database(area);
    if (!db.isOpen()) return;
    db.execute("VACUUM");
    // The rewritten pages went through the log; the checkpoint puts them into the file and truncates it.
    db.text("PRAGMA wal_checkpoint(TRUNCATE)");
}

void StoreWorker::report(StoreArea area, StoreFault fault, const std::string& movedTo) {
    reporter_(area, fault, movedTo);
}

} // namespace pianta
