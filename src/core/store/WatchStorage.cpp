#include "core/store/WatchStorage.h"

#include "core/store/OpenDatabase.h"
#include "core/store/Schema.h"
#include "core/store/StoreWorker.h"

namespace pianta {
namespace {

// The faults for want of room or rights, after which the run goes on in memory; any other (a damaged
// file, a value longer than the program writes, the program ending) fails the write alone.
bool wantsRoomOrRights(StoreFault fault) {
    switch (fault) {
    case StoreFault::DiskFull:
    case StoreFault::ReadOnly:
    case StoreFault::Locked:
    case StoreFault::Unavailable:
    case StoreFault::WriteFailed:
        return true;
    case StoreFault::MovedAside:
    case StoreFault::Corrupt:
    case StoreFault::NewerSchema:
        return false;
    }
    return false;
}

void runInTransaction(Database& db, const std::function<void(Database&)>& change) {
    db.execute("BEGIN");
    try {
        change(db);
        db.execute("COMMIT");
    } catch (const DatabaseError&) {
        if (db.inTransaction()) {
            try {
                db.execute("ROLLBACK");
            } catch (const DatabaseError&) {
                // Rolled back by SQLite itself.
            }
        }
        throw;
    }
}

} // namespace

Database& WatchStorage::database(StoreWorker& worker) {
    return memory_.isOpen() ? memory_ : worker.database(StoreArea::History);
}

void WatchStorage::write(StoreWorker& worker, const std::function<void(Database&)>& change) {
    if (!memory_.isOpen()) {
        try {
            worker.write(StoreArea::History, change);
            if (worker.commit()) return;
            // The commit failed (told): the batch is rolled back, this change with it.
        } catch (const DatabaseError& error) {
            if (!wantsRoomOrRights(faultOf(error))) throw;
            worker.fail(StoreArea::History, error);
            // What else the batch holds is committed, or rolled back, before the file is copied.
            worker.commit();
        }
        moveIntoMemory(worker);
    }
    runInTransaction(memory_, change);
}

void WatchStorage::moveIntoMemory(StoreWorker& worker) {
    Database& file = worker.database(StoreArea::History);
    const auto fresh = [&file] {
        Database memory = Database::openInMemory();
        // Values as long as the file takes, no longer.
        if (file.isOpen()) memory.setLengthLimit(file.setLengthLimit(-1));
        return memory;
    };
    Database memory = fresh();
    bool copied = false;
    if (file.isOpen() && !file.inTransaction()) {
        try {
            memory.copyFrom(file);
            migrate(memory, historySchema());
            copied = true;
        } catch (const DatabaseError&) {
            // Unreadable too (another program's lock).
        }
    }
    if (!copied) {
        // The run goes on from nothing. An item not in it is not answered for (WatchTables.h: seenIn),
        // so that none floods the user with "new" releases.
        memory = fresh();
        migrate(memory, historySchema());
    }
    memory_ = std::move(memory);
}

} // namespace pianta
