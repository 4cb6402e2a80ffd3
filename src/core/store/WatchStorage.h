#pragma once
// Where the watch list's tables are, on the store thread: in the history database, or, once a write to
// it has failed for want of room or rights (a full disk, another program's lock, a file made read-only
// while the program ran), in a copy of it in memory for the rest of the run. The fault is told once as
// the store's others are; the watch list then goes on for the run as if nothing had failed (what it has
// seen is not told again as new), and only what came after the fault is lost at the end.
//
// Its writes are committed at once, not with the store's batch: each is one transaction (a check's
// results all together), and an auto-send kept as being sent is on the disk before the client is called.

#include "core/store/Database.h"

#include <functional>

namespace pianta {

class StoreWorker;

class WatchStorage {
  public:
    Database& database(StoreWorker& worker);
    // Runs change as one transaction and commits it. Throws what change throws (the transaction then
    // rolled back), unless the history database could not be written: then it runs in memory.
    void write(StoreWorker& worker, const std::function<void(Database&)>& change);
    bool inMemory() const { return memory_.isOpen(); }

  private:
    // The history database as it is committed, copied into memory (a fresh one where it cannot be read).
    void moveIntoMemory(StoreWorker& worker);

    Database memory_;
};

} // namespace pianta
