// Several processes saving into one config.ini at once: each read-modify-write takes the lock, so no
// save drops another's key.

#include "core/config/ProfileFile.h"
#include "core/system/FileLock.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace pianta {
namespace {

// Enough saves that, without the lock, processes' read-modify-writes overlap many times over.
constexpr int kProcesses = 4;
// Each child gets this count on its command line and the check below loops over it again, so both
// sides must number the keys alike: 4 processes with 40 saves make 160 keys.
constexpr int kSavesEach = 40;
constexpr int kChildTimeoutMs = 60000;

TEST(ConfigProcessesTest, ProcessesSavingAtOnceKeepEveryKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "config.ini";
    // The file holds a key from before any child runs, in a section no child is given; the last
    // check reads it to show that the first saves added to the file.
    ASSERT_TRUE(writeProfileString(file, "start", "k", "v"));

    // Declared after dir, so an early return from an ASSERT destroys the processes, which ends
    // those still running, before their folder is removed.
    std::array<std::unique_ptr<QProcess>, kProcesses> children;
    for (int p = 0; p < kProcesses; ++p) {
        children[p] = std::make_unique<QProcess>();
        children[p]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start does not wait for the child to finish. Waiting belongs in a second loop, since
        // waiting here would run the children one after another and nothing would overlap.
        children[p]->start(QStringLiteral(PIANTA_CONFIG_CHILD),
                           {QString::fromStdString(file.string()), QStringLiteral("s%1").arg(p),
                            QString::number(kSavesEach)});
    }
    for (int p = 0; p < kProcesses; ++p) {
        ASSERT_TRUE(children[p]->waitForFinished(kChildTimeoutMs)) << "child " << p;
        EXPECT_EQ(children[p]->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(children[p]->exitCode(), 0) << "child " << p << " had a save refused";
    }

    // Counted so that one message gives the size of the loss. Section s2, for example, must hold
    // k7=v7.
    int lost = 0;
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kSavesEach; ++i)
            if (readProfileString(file, "s" + std::to_string(p), "k" + std::to_string(i)) !=
                "v" + std::to_string(i))
                ++lost;
    EXPECT_EQ(lost, 0) << "of " << kProcesses * kSavesEach << " keys";
    EXPECT_EQ(readProfileString(file, "start", "k"), "v");
}

TEST(ConfigProcessesTest, ALockHeldPastTheWaitIsBusyAndFreeOnceReleased) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "config.ini";
    auto held = std::make_unique<FileLock>(file, std::chrono::milliseconds(0));
    ASSERT_EQ(held->outcome(), FileLock::Outcome::Acquired);
    // The rival lock is taken in the same process, so the lock must exclude other holders there
    // too.
    EXPECT_EQ(FileLock(file, std::chrono::milliseconds(30)).outcome(), FileLock::Outcome::Busy);
    held.reset();
    EXPECT_EQ(FileLock(file, std::chrono::milliseconds(0)).outcome(), FileLock::Outcome::Acquired);
    EXPECT_EQ(FileLock(std::filesystem::path(dir.path().toStdString()) / "no-folder" / "config.ini",
                       std::chrono::milliseconds(0))
                  .outcome(),
              FileLock::Outcome::Unavailable);
}

} // namespace
} // namespace pianta
