#pragma once
// A child process running store_child (StoreChild.cpp), its lines read as they come with the time each
// was read.

#include "StoreTestSupport.h"

#include "core/store/Database.h"

#include <QProcess>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pianta::test {

class StoreChildProcess {
  public:
    using Steady = std::chrono::steady_clock;

    explicit StoreChildProcess(const QStringList& arguments) {
        process_.setProgram(QStringLiteral(PIANTA_STORE_CHILD));
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        EXPECT_TRUE(process_.waitForStarted(kAnswerWaitMs));
    }
    ~StoreChildProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kAnswerWaitMs);
        }
    }

    // Reads what has come until deadline; each line with the time it was read.
    void ReadUntil(Steady::time_point deadline) {
        while (Steady::now() < deadline && process_.state() == QProcess::Running) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
            if (process_.waitForReadyRead(static_cast<int>(std::max<std::int64_t>(left.count(), 1))))
                TakeLines();
        }
        TakeLines();
    }
    // Reads until a line equal to line came (true) or the time is up.
    bool WaitForLine(const std::string& line) {
        const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(kAnswerWaitMs);
        while (Steady::now() < deadline) {
            for (const auto& [text, at] : lines_)
                if (text == line) return true;
            if (process_.state() != QProcess::Running) {
                TakeLines();
                return std::any_of(lines_.begin(), lines_.end(),
                                   [&](const auto& l) { return l.first == line; });
            }
            if (process_.waitForReadyRead(100)) TakeLines();
        }
        return false;
    }
    // SIGKILL where there are signals.
    void Kill() {
        process_.kill();
        process_.waitForFinished(kAnswerWaitMs);
    }
    int WaitForExit() {
        EXPECT_TRUE(process_.waitForFinished(60000));
        TakeLines();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    const std::vector<std::pair<std::string, Steady::time_point>>& Lines() const { return lines_; }

  private:
    void TakeLines() {
        while (process_.canReadLine()) {
            std::string line = process_.readLine().toStdString();
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            lines_.emplace_back(std::move(line), Steady::now());
        }
    }

    QProcess process_;
    std::vector<std::pair<std::string, Steady::time_point>> lines_;
};

// A store_child mode that writes until the store tells a fault, under a file-size limit or on a small
// disk of its own, and the lines it prints.
struct FillCase {
    const char* name;
    const char* mode;
    bool smallDisk; // a disk of bytes mounted on the case's folder; else a file-size limit of bytes
    const char* bytes;
    std::vector<std::string> lines; // the lines kept of what it prints
};

// Runs each case in a folder of its own under dir and checks the lines it printed that keep() keeps,
// and that a database under a file-size limit is whole. A case on a small disk is skipped where the
// system gives the child no mount namespace.
inline void ExpectFillCases(const std::filesystem::path& dir, std::span<const FillCase> cases,
                            const std::function<bool(const std::string&)>& keep) {
    // store_child's exit status when it cannot mount a disk of its own.
    constexpr int kNoPrivateMounts = 77;
    int round = 0;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir / std::to_string(round++);
        std::filesystem::create_directories(folder);
        const std::filesystem::path database = c.smallDisk ? folder : folder / "pianta.db";
        StoreChildProcess child({c.mode, QString::fromStdString(database.string()), c.bytes});
        const int status = child.WaitForExit();
        if (status == kNoPrivateMounts) {
            std::cout << "skipped: no mount namespace of its own for a small disk\n";
            continue;
        }
        EXPECT_EQ(status, 0);
        std::vector<std::string> lines;
        for (const auto& [text, at] : child.Lines())
            if (keep(text)) lines.push_back(text);
        EXPECT_EQ(lines, c.lines);
        if (!c.smallDisk && std::filesystem::exists(database)) {
            Database db = Database::openFile(database, false);
            EXPECT_EQ(db.text("PRAGMA integrity_check"), "ok");
        }
    }
}

} // namespace pianta::test
