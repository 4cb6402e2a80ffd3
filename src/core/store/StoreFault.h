#pragma once
// What the store could not do, and the sentence the status bar shows for it.

#include "core/store/Database.h"

#include <string>

namespace pianta {

// The three things the store keeps; each fails on its own.
enum class StoreArea {
    History, // the database: search history, marks, the last place
    Pages,   // the page and detail cache
    Posters, // the poster files
};

enum class StoreFault {
    MovedAside,  // the file was damaged or not the program's: renamed, and a fresh one made
    Corrupt,     // damaged, and it could not be moved aside
    NewerSchema, // written by a newer version of the program: left untouched
    ReadOnly,
    DiskFull,    // the system said so (SQLite's SQLITE_FULL)
    Locked,      // another program holds it
    Unavailable, // cannot be opened or made (no folder, no rights)
    WriteFailed, // any other failure to write: an I/O error, a quota, a file-size limit
};

// What the user is told, once: what will not be remembered, and why. movedTo names the file a damaged
// one was renamed to (MovedAside only).
std::string storeFaultSentence(StoreArea area, StoreFault fault, const std::string& movedTo = {});

// The fault a failed database call means to the user.
StoreFault faultOf(const DatabaseError& error);

} // namespace pianta
