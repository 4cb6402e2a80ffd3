#pragma once
// A child process running store_child (StoreChild.cpp), its lines read as they come with the time each
// was read.

#include "StoreTestSupport.h"

#include <QProcess>

#include <algorithm>
#include <chrono>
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

} // namespace pianta::test
