#include "core/store/OpenDatabase.h"

#include "core/config/DataLocation.h"
#include "core/system/OwnFiles.h"

#include <QDateTime>

#include <sqlite3.h>

#include <string_view>
#include <system_error>
#include <vector>

namespace pianta {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database while it is in use or after a crash; they go with it.
constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// A damaged file is renamed to this, the time and, when taken, a number after it.
constexpr std::string_view kDamagedInfix = "-damaged-";
// Attempts at a free name for a damaged file before giving up (the same second, over and over).
constexpr int kMovedAsideNameAttempts = 100;

// The write-ahead log kept between checkpoints, at most (SQLite's own checkpoint comes at 4 MB of it).
constexpr std::int64_t kLargestLogKept = 4 << 20;

enum class FileState { Usable, NotOurs, Newer };

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path named = file;
    named += std::string(suffix);
    return named;
}

// The owner's write bit decides, as it does for config.ini: a file the user made read-only is not
// written even by a user the system would let (root).
bool ownerMayWrite(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::exists(status)) return true; // to be made
    return (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// Every entry of a database's schema (tables, indexes, views, triggers) as its type, name, table and
// SQL, in one order; SQLite's statistics, which ANALYZE adds when run by hand, left out.
std::vector<std::string> schemaEntries(Database& db) {
    std::vector<std::string> entries;
    Statement& select =
        db.cached("SELECT type || ' ' || name || ' ' || tbl_name || ' ' || coalesce(sql, '') "
                  "FROM sqlite_schema WHERE name NOT LIKE 'sqlite_stat%' ORDER BY type, name");
    while (select.step())
        entries.push_back(select.text(0));
    return entries;
}

// The schema a database of the version has: what the migrations up to it make, in a database in memory.
std::vector<std::string> schemaOfVersion(const Schema& schema, std::int64_t version) {
    Database made = Database::openInMemory();
    for (std::int64_t step = 0; step < version; ++step)
        made.execute(std::string(schema.migrations[static_cast<std::size_t>(step)]));
    return schemaEntries(made);
}

// Whether the open file is this schema's database, another program's file, or damaged. A file whose
// schema is not exactly what the program made (a trigger or a view added, a table changed) is not the
// program's. Throws what SQLite says of a file that is no database at all.
FileState stateOf(Database& db, const Schema& schema) {
    const std::int64_t applicationId = db.integer("PRAGMA application_id");
    const std::int64_t version = db.integer("PRAGMA user_version");
    const bool blank =
        applicationId == 0 && version == 0 && db.integer("SELECT count(*) FROM sqlite_schema") == 0;
    if (!blank && applicationId != schema.applicationId) return FileState::NotOurs;
    if (version > schema.version()) return FileState::Newer;
    if (!blank && (version < 0 || schemaEntries(db) != schemaOfVersion(schema, version)))
        return FileState::NotOurs;
    if (schema.checkedWholeAtOpen && db.text("PRAGMA quick_check") != "ok") return FileState::NotOurs;
    return FileState::Usable;
}

// Whether the file and the companions SQLite keeps beside it are regular files or missing: a link among
// them is removed (never followed: SQLite would make the file it points to), and anything else (a
// folder, a FIFO that would hold the open for ever, a device) means the place is not the program's.
bool onlyRegularFilesAt(const fs::path& file) {
    bool regular = true;
    std::error_code error;
    for (const std::string_view suffix :
         {std::string_view(), kCompanionSuffixes[0], kCompanionSuffixes[1], kCompanionSuffixes[2]}) {
        const fs::path path = withSuffix(file, suffix);
        const EntryKind kind = entryKind(path);
        if (kind == EntryKind::Link) fs::remove(path, error);
        if (kind == EntryKind::Other) regular = false;
    }
    return regular;
}

void prepare(Database& db, const Schema& schema) {
    // Readers never wait for the writer, and a commit is one append to the log. Where the file system
    // cannot share memory between processes SQLite keeps its rollback journal, which is as safe.
    db.text("PRAGMA journal_mode=WAL");
    // In WAL mode a commit then survives the program being killed at any moment; only a power cut can
    // take the last commits back, never the database.
    db.execute("PRAGMA synchronous=NORMAL");
    // The log is cut back to this after each checkpoint, so that a burst of writes (a bulk copy's
    // detail results) leaves no log on the disk as large as the burst.
    db.execute("PRAGMA journal_size_limit=" + std::to_string(kLargestLogKept));
    migrate(db, schema);
}

std::string timeStamp(std::chrono::system_clock::time_point now) {
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(milliseconds.count()).toString("yyyyMMdd-HHmmss").toStdString();
}

// Renames the file and its companions to a name no file has; the new path, or nullopt when the file
// itself cannot be renamed.
std::optional<fs::path> moveAside(const fs::path& file, std::chrono::system_clock::time_point now) {
    const std::string stem = std::string(kDamagedInfix) + timeStamp(now);
    std::error_code error;
    for (int attempt = 1; attempt <= kMovedAsideNameAttempts; ++attempt) {
        const std::string suffix = attempt == 1 ? stem : stem + "-" + std::to_string(attempt);
        const fs::path target = withSuffix(file, suffix);
        bool taken = fs::exists(target, error);
        for (const std::string_view companion : kCompanionSuffixes)
            taken = taken || fs::exists(withSuffix(target, companion), error);
        if (taken) continue;
        // The file itself may be missing beside a companion that is no file.
        if (entryKind(file) != EntryKind::Missing) {
            fs::rename(file, target, error);
            if (error) return std::nullopt;
        }
        for (const std::string_view companion : kCompanionSuffixes) {
            const fs::path from = withSuffix(file, companion);
            if (entryKind(from) != EntryKind::Missing) fs::rename(from, withSuffix(target, companion), error);
        }
        return target;
    }
    return std::nullopt;
}

// The store for this run only: a copy of the file where it can be read (copyFile), else empty.
OpenedDatabase inMemory(const fs::path& file, const Schema& schema, StoreFault fault, bool copyFile) {
    Database memory = Database::openInMemory();
    if (copyFile) {
        try {
            Database source = Database::openFile(file, /*readOnly=*/true);
            source.setBusyTimeout(kBusyTimeout);
            if (stateOf(source, schema) == FileState::Usable) memory.copyFrom(source);
        } catch (const DatabaseError&) {
            // Unreadable too: this run starts from nothing.
        }
    }
    try {
        migrate(memory, schema);
    } catch (const DatabaseError&) {
        memory = Database::openInMemory();
        migrate(memory, schema);
    }
    return {std::move(memory), fault, {}};
}

} // namespace

OpenedDatabase replaceDamagedDatabase(const fs::path& file, const Schema& schema,
                                      std::chrono::system_clock::time_point now) {
    const std::optional<fs::path> moved = moveAside(file, now);
    if (!moved) return inMemory(file, schema, StoreFault::Corrupt, false);
    try {
        Database db = Database::openFile(file, /*readOnly=*/false);
        db.setBusyTimeout(kBusyTimeout);
        prepare(db, schema);
        return {std::move(db), StoreFault::MovedAside, *moved};
    } catch (const DatabaseError& error) {
        return inMemory(file, schema, faultOf(error), false);
    }
}

void migrate(Database& database, const Schema& schema) {
    if (database.integer("PRAGMA user_version") >= schema.version()) return;
    database.execute("BEGIN IMMEDIATE");
    try {
        // Read again under the write lock: another copy of the program may have migrated meanwhile.
        for (std::int64_t version = database.integer("PRAGMA user_version"); version < schema.version();
             ++version)
            database.execute(std::string(schema.migrations[static_cast<std::size_t>(version)]));
        database.execute("PRAGMA application_id=" + std::to_string(schema.applicationId));
        database.execute("PRAGMA user_version=" + std::to_string(schema.version()));
        database.execute("COMMIT");
    } catch (const DatabaseError&) {
        if (database.inTransaction()) {
            try {
                database.execute("ROLLBACK");
            } catch (const DatabaseError&) {
                // SQLite has rolled back by itself.
            }
        }
        throw;
    }
}

OpenedDatabase openStoreDatabase(const fs::path& file, const Schema& schema,
                                 std::chrono::system_clock::time_point now) {
    if (!ensureFolderOf(file)) return inMemory(file, schema, StoreFault::Unavailable, false);
    if (!onlyRegularFilesAt(file)) return replaceDamagedDatabase(file, schema, now);
    if (!ownerMayWrite(file)) return inMemory(file, schema, StoreFault::ReadOnly, true);
    FileState state = FileState::Usable;
    try {
        Database db = Database::openFile(file, /*readOnly=*/false);
        db.setBusyTimeout(kBusyTimeout);
        if (db.isReadOnly()) {
            db.close();
            return inMemory(file, schema, StoreFault::ReadOnly, true);
        }
        state = stateOf(db, schema);
        if (state == FileState::Usable) {
            prepare(db, schema);
            return {std::move(db), std::nullopt, {}};
        }
    } catch (const DatabaseError& error) {
        const StoreFault fault = faultOf(error);
        if (fault != StoreFault::Corrupt) {
            // What can still be read of the file serves this run; another program's lock lets nothing
            // be read, and a copy would only wait for it again.
            return inMemory(file, schema, fault, fault != StoreFault::Locked);
        }
        state = FileState::NotOurs;
    }
    // The connection is closed here: a file must not be open while it is renamed (Windows).
    if (state == FileState::Newer) return inMemory(file, schema, StoreFault::NewerSchema, false);
    return replaceDamagedDatabase(file, schema, now);
}

} // namespace pianta
