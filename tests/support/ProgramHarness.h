#pragma once
// A running program for window tests: its own temporary data directory (config.ini, logo.png), a
// recording desktop, a short countdown step, and helpers to find controls and wait for them.

#include "app/MainWindow.h"
#include "app/Program.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace pianta::test {

// Processes events until done() holds or timeout passes; returns done().
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));
// Processes events for duration.
void Pump(std::chrono::milliseconds duration);

// Writes a config.ini with the given lines (UTF-8 here, written as GBK as the program keeps it).
void WriteConfig(const std::filesystem::path& directory, const std::string& utf8Lines);
// A config.ini as a first save leaves it: default list, browser, edge hide on, opacity 200, green.
std::string SavedConfigLines();

class ProgramHarness {
public:
    struct Options {
        std::string siteBaseUrl = "http://127.0.0.1:9/"; // nothing listens there
        std::chrono::milliseconds step{20};
        // Events after every written row, so that tests can act in the middle of a list write.
        std::chrono::milliseconds rowEventInterval{0};
        bool start = true;
    };

    ProgramHarness() : ProgramHarness(Options{}) {}
    explicit ProgramHarness(Options options, const std::function<void(const std::filesystem::path&)>& prepare = {});
    ~ProgramHarness();

    Program& program() { return *program_; }
    MainControls& ui() { return program_->Controls(); }
    AppState& state() { return program_->State(); }
    RecordingDesktop& desktop() { return desktop_; }
    const std::filesystem::path& dir() const { return dir_; }

    // The control of that objectName in the main window (or the preview window), or null.
    template <typename W>
    W* Find(const char* name) {
        if (auto* found = program_->Window().findChild<W*>(QString::fromUtf8(name))) return found;
        return ui().预览窗口->findChild<W*>(QString::fromUtf8(name));
    }

    // Waits for the explanation countdown to end (ready or first-run state).
    bool WaitForStartup();

private:
    QTemporaryDir temp_;
    std::filesystem::path dir_;
    RecordingDesktop desktop_;
    std::unique_ptr<Program> program_;
};

} // namespace pianta::test
