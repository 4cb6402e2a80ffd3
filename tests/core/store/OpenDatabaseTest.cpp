// Opening the store's database from whatever the file holds: nothing, this program's database of an
// older or newer version, another program's file, a damaged one, one the user made read-only.

#include "core/config/SettingsTestSupport.h"

#include "core/store/OpenDatabase.h"
#include "core/store/Schema.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;

// Prepares database files on disk, opens them with openStoreDatabase, and checks the fault it
// reports, the database it hands back and what became of the file. FilledDatabase makes its file
// through openStoreDatabase too, so the tests start from the real schema and then change the
// bytes, or the schema through Database::openFile, before opening again. InMemory and Marks then
// tell where the returned database lives and how many rows it holds. The one time below goes into
// each openStoreDatabase call, so two files moved aside within a test carry the same time.
const std::chrono::system_clock::time_point kNow = std::chrono::system_clock::now();

// A database of this program's current version with a few hundred rows (several pages), as a file.
std::string FilledDatabase(const fs::path& file) {
    {
        OpenedDatabase opened = openStoreDatabase(file, historySchema(), kNow);
        EXPECT_FALSE(opened.fault.has_value());
        Database& db = opened.database;
        // One transaction around the inserts; without it each of the 300 rows would be committed
        // on its own.
        db.execute("BEGIN");
        for (int i = 0; i < 300; ++i)
            db.execute("INSERT INTO release_marks(link, played_at) VALUES('/html/" + std::to_string(i) +
                       std::string(100, 'x') + ".html', " + std::to_string(i) + ")");
        db.execute("INSERT INTO search_history(position, keyword) VALUES(0, '沙丘')");
        db.execute("COMMIT");
        // In WAL mode committed pages may still sit in the log beside the file. The checkpoint
        // copies them into the main file and empties the log, so the bytes read below hold every
        // row.
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    return ReadBytes(file).value_or("");
}

std::int64_t Marks(Database& db) {
    return db.integer("SELECT count(*) FROM release_marks");
}

// SQLite lists an empty file name for a main database that has no file behind it.
bool InMemory(Database& db) {
    return db.text("SELECT file FROM pragma_database_list WHERE name = 'main'").empty();
}

class OpenDatabaseTest : public TempDirTest {
  protected:
    fs::path File() const { return Dir() / "pianta.db"; }
};

TEST_F(OpenDatabaseTest, AMissingOrEmptyFileBecomesAFreshDatabaseInWalMode) {
    for (const bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "empty file" : "no file");
        // The first round leaves a database here, which the second would otherwise open again.
        // Removing a file that does not exist is no error.
        fs::remove(File());
        if (emptyFile) WriteBytes(File(), "");
        OpenedDatabase opened = openStoreDatabase(File(), historySchema(), kNow);
        EXPECT_FALSE(opened.fault.has_value());
        EXPECT_EQ(opened.database.text("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(opened.database.integer("PRAGMA user_version"), historySchema().version());
        EXPECT_EQ(opened.database.integer("PRAGMA application_id"), historySchema().applicationId);
        EXPECT_EQ(Marks(opened.database), 0);
    }
}

TEST_F(OpenDatabaseTest, AFolderThatIsMissingIsMade) {
    // Two levels of folder are missing, so making only the last one would not be enough.
    const fs::path file = Dir() / "state" / "pianta" / "pianta.db";
    OpenedDatabase opened = openStoreDatabase(file, historySchema(), kNow);
    EXPECT_FALSE(opened.fault.has_value());
    EXPECT_TRUE(fs::is_regular_file(file));
}

// A trigger that counts for ever whenever a release is marked.
constexpr const char* kEndlessTrigger =
    "CREATE TRIGGER endless AFTER INSERT ON release_marks BEGIN "
    "SELECT count(*) FROM (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n); "
    "END;";

// Writes this program's database with sql added to its schema; gives the file's bytes.
std::function<std::string(const fs::path&)> withAdded(std::string sql) {
    // The text is captured by value because the returned function runs long after withAdded has
    // ended.
    return [sql](const fs::path& file) {
        // The bytes returned here are dropped: the added schema changes the file, so it is read
        // again at the end.
        FilledDatabase(file);
        {
            Database db = Database::openFile(file, false);
            db.execute(sql);
            // Brings the added schema into the main file; left in the log, it would be missing
            // from the bytes compared later.
            db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        return ReadBytes(file).value_or("");
    };
}

TEST_F(OpenDatabaseTest, ADamagedOrForeignFileIsMovedAsideWholeAndAFreshOneMade) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> make; // writes the file, gives its bytes
    };
    const auto damaged = [](std::size_t offset, std::size_t length) {
        return [offset, length](const fs::path& file) {
            std::string bytes = FilledDatabase(file);
            // As many bytes go in as come out, so the file keeps its size and only its content is
            // damaged. With 4096-byte pages, offset 8192 and length 8192 hit pages 3 and 4. Offset
            // 16 and length 16 leave the 16-byte signature whole and spoil the header fields after
            // it.
            bytes.replace(offset, length, std::string(length, '\xff'));
            WriteBytes(file, bytes);
            return bytes;
        };
    };
    const Case cases[] = {
        {"a text file",
         [](const fs::path& file) {
             std::string text;
             for (int i = 0; i < 200; ++i)
                 text += "not a database at all\n";
             WriteBytes(file, text);
             return text;
         }},
        {"a database header and then garbage",
         [](const fs::path& file) {
             // The literal has 15 characters; the count of 16 takes in its closing zero byte,
             // which belongs to SQLite's signature.
             const std::string bytes = std::string("SQLite format 3", 16) + std::string(8000, '\x5a');
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"pages in the middle overwritten", damaged(4096 * 2, 4096 * 2)},
        {"a damaged header", damaged(16, 16)},
        {"cut short",
         [](const fs::path& file) {
             // 12388 bytes: three whole pages and 100 bytes of the fourth, while the header still
             // speaks of the full file.
             const std::string bytes = FilledDatabase(file).substr(0, 4096 * 3 + 100);
             WriteBytes(file, bytes);
             return bytes;
         }},
        {"another program's database",
         [](const fs::path& file) {
             {
                 // A sound SQLite file, so a check for damage alone would let it pass; its schema
                 // is what differs from the store's.
                 Database other = Database::openFile(file, false);
                 other.execute("CREATE TABLE photos(path TEXT); INSERT INTO photos VALUES('a.jpg');");
             }
             return ReadBytes(file).value_or("");
         }},
        // This program's database with something added that it never makes: a query without end that
        // a trigger runs on each mark, a view, a table changed.
        {"a trigger running a query without end", withAdded(kEndlessTrigger)},
        {"a view", withAdded("CREATE VIEW marks AS SELECT link FROM release_marks;")},
        {"an index of its own", withAdded("CREATE INDEX by_play ON release_marks(played_at);")},
        {"a table changed", withAdded("ALTER TABLE search_history ADD COLUMN extra TEXT;")},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that no file moved aside by an earlier case can affect the
        // name or place checked here.
        const fs::path dir = Dir() / std::to_string(round++);
        fs::create_directory(dir);
        const fs::path file = dir / "pianta.db";
        const std::string original = c.make(file);

        OpenedDatabase opened = openStoreDatabase(file, historySchema(), kNow);
        // Ends the whole test on failure, since the checks below need movedTo to name a file.
        ASSERT_EQ(opened.fault, StoreFault::MovedAside);
        EXPECT_EQ(ReadBytes(opened.movedTo), original) << "the old file is kept byte for byte";
        EXPECT_EQ(opened.movedTo.parent_path(), dir);
        EXPECT_TRUE(opened.movedTo.filename().string().starts_with("pianta.db-damaged-"));
        EXPECT_FALSE(InMemory(opened.database));
        EXPECT_EQ(opened.database.text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Marks(opened.database), 0);
        // The fresh database must take writes. In the trigger case this insert would also start
        // the endless query, had the trigger been carried over.
        opened.database.execute("INSERT INTO release_marks(link, played_at) VALUES('/a', 1)");
    }
}

TEST_F(OpenDatabaseTest, TheStatisticsOfAnalyzeRunByHandAreNoForeignSchema) {
    FilledDatabase(File());
    {
        Database db = Database::openFile(File(), false);
        // ANALYZE adds SQLite's own statistics table to the schema, which must not count as a
        // change like those in the cases above.
        db.execute("ANALYZE");
    }
    OpenedDatabase opened = openStoreDatabase(File(), historySchema(), kNow);
    EXPECT_FALSE(opened.fault.has_value());
    EXPECT_EQ(Marks(opened.database), 300);
}

TEST_F(OpenDatabaseTest, AStatementThatWouldNotEndIsStoppedAndSoIsEveryOneOnceInterrupted) {
    Database db = Database::openInMemory();
    try {
        db.integer("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n");
        ADD_FAILURE() << "the statement ended";
    } catch (const DatabaseError& error) {
        // The code SQLite gives for a statement stopped from outside, which tells this apart from
        // a failure in the SQL itself.
        EXPECT_EQ(error.code(), SQLITE_INTERRUPT);
    }
    // The bound is each statement's own: the next one runs.
    EXPECT_EQ(db.integer("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
                         "SELECT count(*) FROM n"),
              100000);
    // The flag is set before the statement starts. The query is the one that just ran to 100000,
    // so its length cannot be what stops it now.
    std::atomic<bool> interrupt{true};
    db.setInterrupt(&interrupt);
    EXPECT_THROW(
        db.integer("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
                   "SELECT count(*) FROM n"),
        DatabaseError);
    // The flag is declared after db and so destroyed before it; the pointer is taken back so that
    // db does not outlive what it points to.
    db.setInterrupt(nullptr);
}

TEST_F(OpenDatabaseTest, AFileMovedAsideTheSameSecondAsAnotherTakesTheNextName) {
    WriteBytes(File(), std::string(5000, 'a'));
    OpenedDatabase first = openStoreDatabase(File(), historySchema(), kNow);
    ASSERT_EQ(first.fault, StoreFault::MovedAside);
    // Closes the fresh database at this path before its file is overwritten with the second
    // unreadable content.
    first.database.close();
    WriteBytes(File(), std::string(5000, 'b'));
    const OpenedDatabase second = openStoreDatabase(File(), historySchema(), kNow);
    ASSERT_EQ(second.fault, StoreFault::MovedAside);
    EXPECT_NE(first.movedTo, second.movedTo);
    EXPECT_EQ(ReadBytes(first.movedTo), std::string(5000, 'a'));
    EXPECT_EQ(ReadBytes(second.movedTo), std::string(5000, 'b'));
}

TEST_F(OpenDatabaseTest, ADatabaseOfANewerVersionIsLeftAsItIsAndThisRunWorksInMemory) {
    FilledDatabase(File());
    {
        Database db = Database::openFile(File(), false);
        // One above this program's version is the smallest number that counts as newer.
        db.execute("PRAGMA user_version=" + std::to_string(historySchema().version() + 1));
        db.execute("CREATE TABLE from_the_future(x)");
        db.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const std::string before = ReadBytes(File()).value_or("");
    {
        OpenedDatabase opened = openStoreDatabase(File(), historySchema(), kNow);
        EXPECT_EQ(opened.fault, StoreFault::NewerSchema);
        EXPECT_TRUE(InMemory(opened.database));
        // Goes to memory only: the file's bytes are compared after the scope has closed the
        // database.
        opened.database.execute("INSERT INTO release_marks(link, played_at) VALUES('/a', 1)");
    }
    EXPECT_EQ(ReadBytes(File()), before);
    // The name list also rules out a log file left behind or a copy moved aside.
    EXPECT_EQ(DirectoryNames(Dir()), std::vector<std::string>{"pianta.db"});
}

TEST_F(OpenDatabaseTest, AReadOnlyFileIsReadIntoMemoryAndNeverWritten) {
    FilledDatabase(File());
    const std::string before = ReadBytes(File()).value_or("");
    // Takes the write permission from everyone, the owner included.
    fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    {
        OpenedDatabase opened = openStoreDatabase(File(), historySchema(), kNow);
        EXPECT_EQ(opened.fault, StoreFault::ReadOnly);
        EXPECT_TRUE(InMemory(opened.database));
        EXPECT_EQ(Marks(opened.database), 300) << "what was remembered still shows";
        EXPECT_EQ(opened.database.text("SELECT keyword FROM search_history"), "沙丘");
        // Changes the copy in memory, so the file must still match the bytes read before.
        opened.database.execute("DELETE FROM release_marks");
    }
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(OpenDatabaseTest, AnOlderVersionIsMigratedAndKeepsWhatItHeld) {
    constexpr std::string_view kFirst[] = {"CREATE TABLE notes(text TEXT NOT NULL);"};
    // Each entry is the step to the next version, so two entries make version 2. The first is
    // repeated unchanged; on a version 1 file only the second may run, as creating notes again
    // would fail.
    constexpr std::string_view kBoth[] = {
        "CREATE TABLE notes(text TEXT NOT NULL);",
        "ALTER TABLE notes ADD COLUMN at INTEGER; UPDATE notes SET at = 7;"};
    const Schema version1{0x74657374, kFirst};
    // The same application id as version1, so that the file still counts as this program's own.
    const Schema version2{0x74657374, kBoth};
    {
        OpenedDatabase opened = openStoreDatabase(File(), version1, kNow);
        ASSERT_FALSE(opened.fault.has_value());
        opened.database.execute("INSERT INTO notes(text) VALUES('kept')");
    }
    OpenedDatabase opened = openStoreDatabase(File(), version2, kNow);
    ASSERT_FALSE(opened.fault.has_value());
    EXPECT_EQ(opened.database.integer("PRAGMA user_version"), 2);
    // Joining text with NULL gives NULL in SQL, so "kept 7" shows that the column was added and
    // the UPDATE reached the old row.
    EXPECT_EQ(opened.database.text("SELECT text || ' ' || at FROM notes"), "kept 7");
}

TEST_F(OpenDatabaseTest, AMigrationThatFailsLeavesTheDatabaseAsItWas) {
    constexpr std::string_view kFirst[] = {"CREATE TABLE notes(text TEXT);"};
    // The second step succeeds in its first statement and fails in its next, so there is something
    // to undo: the table more must be gone afterwards.
    constexpr std::string_view kBroken[] = {"CREATE TABLE notes(text TEXT);",
                                            "CREATE TABLE more(x); INSERT INTO no_such_table VALUES(1);"};
    OpenedDatabase opened = openStoreDatabase(File(), Schema{0x74657374, kFirst}, kNow);
    ASSERT_FALSE(opened.fault.has_value());
    // Called directly on the open database, so that the same connection can be examined after the
    // failure.
    EXPECT_THROW(migrate(opened.database, Schema{0x74657374, kBroken}), DatabaseError);
    EXPECT_EQ(opened.database.integer("PRAGMA user_version"), 1);
    EXPECT_EQ(opened.database.integer("SELECT count(*) FROM sqlite_schema WHERE name = 'more'"), 0);
    // A transaction left open would make the next BEGIN on this connection fail.
    EXPECT_FALSE(opened.database.inTransaction());
}

} // namespace
} // namespace pianta::test
