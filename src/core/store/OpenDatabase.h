#pragma once
// Opens one of the store's databases whatever state its file is in, on the store thread.
//
// The file is made when missing and migrated to the schema's version. When it cannot serve, the store
// still works for this run from a database in memory (a copy of the file where it can be read) and the
// fault says what will not be remembered: a damaged or foreign file is renamed aside (never deleted)
// and a fresh one made; a file of a newer version of the program, a read-only file, a full disk or a
// file another program holds is left as it is.

#include "core/store/Database.h"
#include "core/store/Schema.h"
#include "core/store/StoreFault.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace pianta {

struct OpenedDatabase {
    Database database;
    std::optional<StoreFault> fault;
    std::filesystem::path movedTo; // where a damaged file went (fault MovedAside)
};

// How long a statement waits for another program's lock before it fails: long enough for a short
// transaction of another program (a backup copy, the sqlite3 shell), short enough that the store
// thread's queue, and the program's exit, never stall for long.
inline constexpr std::chrono::milliseconds kBusyTimeout{1000};

// now names the file a damaged one is renamed to (…-damaged-YYYYMMDD-HHMMSS).
OpenedDatabase openStoreDatabase(const std::filesystem::path& file, const Schema& schema,
                                 std::chrono::system_clock::time_point now);

// Moves a damaged file aside (its connection closed) and makes a fresh one in its place.
OpenedDatabase replaceDamagedDatabase(const std::filesystem::path& file, const Schema& schema,
                                      std::chrono::system_clock::time_point now);

// Brings a database up to the schema's version in one transaction. Throws on failure, the database
// then as it was.
void migrate(Database& database, const Schema& schema);

} // namespace pianta
