// The store under faults that come from outside the program, each in a process of its own: killed at
// any moment, its database locked by another process, a file-size limit (a full disk).

#include "StoreChildProcess.h"
#include "StoreTestSupport.h"

#include "core/store/Database.h"
#include "core/store/SearchHistory.h"

#include <QTimer>

#include <random>
#include <set>

#include <sys/stat.h>

namespace pianta::test {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

class StoreFaultTest : public StoreTest {};

// Marks the child had made a second before the kill (the batch delay and the time to commit) are kept.
constexpr Steady::duration kKeptAfter = std::chrono::seconds(1);

TEST_F(StoreFaultTest, AKillAtAnyMomentLosesAtMostTheLastSecondOfMarksAndNeverTheDatabase) {
    const fs::path database = Location().databaseFile;
    std::mt19937 random(20261214);
    std::set<int> written; // every mark required to be kept, over all rounds
    int required = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        StoreChildProcess child({"marks", QString::fromStdString(database.string())});
        // Between just after the start and a few batches in.
        const auto runFor = std::chrono::milliseconds(1100 + random() % 1500);
        child.ReadUntil(Steady::now() + runFor);
        child.Kill();
        const Steady::time_point killedAt = Steady::now();

        Database db = Database::openFile(database, false);
        EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
        std::set<std::string> kept;
        Statement& select = db.cached("SELECT link FROM release_marks");
        while (select.step())
            kept.insert(select.text(0));
        int missing = 0;
        for (const auto& [text, at] : child.Lines()) {
            if (at > killedAt - kKeptAfter) continue;
            ++required;
            if (!kept.contains("/html/" + text + ".html")) ++missing;
        }
        EXPECT_EQ(missing, 0);
        // Each round marks the same releases again: the database must not lose what earlier rounds kept.
        EXPECT_GE(kept.size(), written.size());
        for (const auto& [text, at] : child.Lines())
            if (at <= killedAt - kKeptAfter) written.insert(std::stoi(text));
    }
    EXPECT_GT(required, 500) << "the children marked too little before their kill to tell anything";
}

TEST_F(StoreFaultTest, ADatabaseLockedByAnotherProcessKeepsTheWindowResponsiveAndTheRunRemembers) {
    fs::create_directories(Location().databaseFile.parent_path());
    StoreChildProcess locker({"lock", QString::fromStdString(Location().databaseFile.string())});
    ASSERT_TRUE(locker.WaitForLine("locked"));

    Store store(Location());
    QSignalSpy problems(&store, &Store::problem);
    QSignalSpy opened(&store, &Store::opened);
    bool turnedBeforeOpen = false;
    // The store thread waits on the lock; the UI thread's events go on.
    QTimer::singleShot(0, [&] { turnedBeforeOpen = !store.isOpen(); });
    ASSERT_TRUE(opened.wait(kAnswerWaitMs));
    EXPECT_TRUE(turnedBeforeOpen);

    SearchHistory history(store);
    history.add("沙丘", 50);
    Settle(store);
    EXPECT_EQ(history.keywords(), QStringList({"沙丘"}));
    ASSERT_EQ(problems.count(), 1);
    EXPECT_EQ(problems.at(0).at(0).toString(), "浏览记录无法保存：数据库正被另一个程序使用");
}

TEST_F(StoreFaultTest, AFullDiskOrAFileSizeLimitIsToldOnceAndBrowsingGoesOn) {
#ifdef _WIN32
    GTEST_SKIP() << "file-size limits and private mounts are POSIX";
#else
    const FillCase cases[] = {
        {"a file-size limit that leaves no room to make the databases",
         "limit",
         false,
         "0",
         {"浏览记录无法保存：写入磁盘失败", "页面缓存无法保存：写入磁盘失败", "answered 50"}},
        {"a file-size limit with room for the database, not for many marks",
         "limit",
         false,
         "65536",
         {"浏览记录无法保存：写入磁盘失败", "answered 50"}},
        {"a disk with room for the databases, not for many marks",
         "disk",
         true,
         "262144",
         {"浏览记录无法保存：磁盘已满", "answered 50"}},
    };
    ExpectFillCases(Dir(), cases, [](const std::string&) { return true; });
#endif
}

TEST_F(StoreFaultTest, AStoreThreadHeldByTheSystemHoldsNeitherALoadNorTheEnd) {
    const fs::path fifo = Dir() / "never-written";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    StoreChildProcess child({"held", QString::fromStdString(Location().databaseFile.string()),
                             QString::fromStdString(fifo.string())});
    EXPECT_EQ(child.WaitForExit(), 0);
    std::vector<std::string> lines;
    for (const auto& [text, at] : child.Lines())
        lines.push_back(text);
    EXPECT_EQ(lines, (std::vector<std::string>{"held", "missed", "ended"}));
}

} // namespace
} // namespace pianta::test
