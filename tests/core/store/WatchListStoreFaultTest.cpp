// The watch list's store under faults from outside the program, each in a process of its own
// (store_child): killed in the middle of its checks, its disk full or its files limited in size.

#include "StoreChildProcess.h"
#include "StoreTestSupport.h"

#include "core/store/Database.h"

#include <cctype>
#include <random>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

class WatchListStoreFaultTest : public StoreTest {};

// The links check number of the child gave, in one of the watch list's tables.
int LinksOfCheck(Database& db, const std::string& table, const std::string& column, int check) {
    return static_cast<int>(db.integer("SELECT count(*) FROM " + table + " WHERE " + column + " LIKE '/w/" +
                                       std::to_string(check) + "/%'"));
}

TEST_F(WatchListStoreFaultTest, AKillInTheMiddleOfTheChecksLeavesEachCheckWholeOrNotThere) {
    const fs::path database = Location().databaseFile;
    std::mt19937 random(20261215);
    int checked = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StoreChildProcess child({"watch", QString::fromStdString(database.string())});
        child.ReadUntil(Steady::now() + std::chrono::milliseconds(250 + random() % 400));
        child.Kill();

        Database db = Database::openFile(database, false);
        EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
        // The check the record names is the last kept: every table holds all of it and nothing after it.
        const int last = static_cast<int>(db.integer("SELECT last_check FROM watch_items") / 1000);
        ASSERT_GT(last, 0) << "the child kept no check";
        for (const auto& [table, column] : {std::pair<std::string, std::string>{"watch_seen", "link"},
                                            {"watch_found", "link"},
                                            {"watch_sends", "release"}}) {
            EXPECT_EQ(LinksOfCheck(db, table, column, last), 10) << table;
            EXPECT_EQ(LinksOfCheck(db, table, column, last + 1), 0) << table;
        }
        // Every check the child was answered for is on the disk: kept means committed.
        int answered = 0;
        for (const auto& [text, at] : child.Lines())
            answered = std::max(answered, std::stoi(text));
        EXPECT_LE(answered, last);
        checked += last;
        // The next round goes on from where the file is.
        db.execute("DELETE FROM watch_items; DELETE FROM watch_seen; DELETE FROM watch_found; "
                   "DELETE FROM watch_sends;");
    }
    EXPECT_GT(checked, 100) << "the children kept too few checks before their kill to tell anything";
}

TEST_F(WatchListStoreFaultTest, AFullDiskOrAFileSizeLimitIsToldOnceAndTheChecksGoOnInMemory) {
#ifdef _WIN32
    GTEST_SKIP() << "file-size limits and private mounts are POSIX";
#else
    const FillCase cases[] = {
        {"a file-size limit that leaves no room to make the database",
         "watch-limit",
         false,
         "0",
         {"浏览记录无法保存：写入磁盘失败", "页面缓存无法保存：写入磁盘失败", "seen 10"}},
        {"a file-size limit with room for the database, not for many checks",
         "watch-limit",
         false,
         "65536",
         {"浏览记录无法保存：写入磁盘失败", "seen 10"}},
        {"a disk with room for the databases, not for many checks",
         "watch-disk",
         true,
         "262144",
         {"浏览记录无法保存：磁盘已满", "seen 10"}},
    };
    // The numbers of the checks kept do not count.
    ExpectFillCases(Dir(), cases, [](const std::string& line) {
        return !line.empty() && !std::isdigit(static_cast<unsigned char>(line[0]));
    });
#endif
}

} // namespace
} // namespace pianta::test
