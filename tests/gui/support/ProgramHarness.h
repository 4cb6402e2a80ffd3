#pragma once
// A running program for window tests: its own temporary folder (config.ini, logo.png), a recording
// desktop, a keyring in memory, a short countdown step, the site's pages from the demo catalogue in
// memory (or over HTTP, for the end-to-end tests), and helpers to find controls by name and to wait for
// them.

#include "support/MemorySite.h"
#include "support/RecordingDesktop.h"

#include "core/secrets/MemorySecretStore.h"

#include "gui/shell/Program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// EXPECT_TRUE on a condition that may take a while to come true: Qt's QTRY_VERIFY for GoogleTest.
#define EXPECT_EVENTUALLY(condition)                                                                         \
    EXPECT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 10000)) << #condition
#define ASSERT_EVENTUALLY(condition)                                                                         \
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, 10000)) << #condition

namespace pianta {
class BrowseController;
class MainWindow;
class PreviewWindow;
class ReleaseModel;
class Settings;
} // namespace pianta

namespace pianta::test {

// Writes a config.ini with the given lines (UTF-8 here, written as GBK as the program keeps it).
void writeConfig(const std::filesystem::path& directory, const std::string& utf8Lines);
// A config.ini as a first save leaves it: default list, browser, edge hide on, opacity 200, green.
std::string savedConfigLines();

class ProgramHarness {
  public:
    struct Options {
        std::string siteBaseUrl = "http://127.0.0.1:9/"; // nothing listens there
        // The site's pages over HTTP at siteBaseUrl; false: the demo catalogue in memory, known by that
        // address.
        bool overHttp = false;
        // The time-outs of a request over HTTP.
        RequestLimits requestLimits;
        std::chrono::milliseconds step{20};
        // The clock of the countdowns and the notices; null: the system's.
        Clock* clock = nullptr;
        bool start = true;
        // A store in the folder, so that the program remembers its search history and caches pages.
        bool store = false;
        // The store's clock; empty: the system's.
        StoreClock storeClock;
        // Where the store keeps its files instead of the harness's folder, so that a second program can
        // find what the first remembered.
        std::filesystem::path storeDir;
        // What the window system allows; empty: that of the platform the tests run on.
        std::optional<WindowSystem> windowSystem;
        // Where the watch list's notifications go; null: the tray.
        WatchNotifier* watchNotifier = nullptr;
    };

    ProgramHarness() : ProgramHarness(Options{}) {}
    explicit ProgramHarness(Options options,
                            const std::function<void(const std::filesystem::path&)>& prepare = {});
    ~ProgramHarness();

    Program& program() { return *program_; }
    Settings& settings();
    BrowseController& controller();
    ReleaseModel& model();
    MainWindow& window();
    PreviewWindow& preview();
    RecordingDesktop& desktop() { return desktop_; }
    // The keyring the program keeps the download client's secret in, of the harness's own.
    SecretStore& keyring() { return keyring_; }
    // The site in memory; null when the pages come over HTTP.
    MemorySite* memorySite() { return memorySite_.get(); }
    const std::filesystem::path& dir() const { return dir_; }
    // The name of the program's single-instance marker, of its own.
    const std::string& instanceName() const { return instanceName_; }

    // The control of that objectName in the main window or the preview window; fails the test when
    // there is none.
    template <typename W> W* find(const char* name) {
        W* found = findIn<W>(mainWidget(), name);
        if (!found) found = findIn<W>(previewWidget(), name);
        EXPECT_NE(found, nullptr) << "no control " << name;
        return found;
    }

    // Destroys the program (its folder stays until the harness goes).
    void endProgram();
    // A user's left click in the middle of a control.
    void click(const char* name);
    // A user's choice in a drop-down list: a click opens the list, the keys pick the entry.
    void choose(const char* box, int entry);
    // Waits for the explanation countdown to end (ready or first-run state).
    bool waitForStartup();

  private:
    QWidget* mainWidget();
    QWidget* previewWidget();
    template <typename W> static W* findIn(QWidget* root, const char* name) {
        const QString wanted = QString::fromUtf8(name);
        if (root->objectName() == wanted) return qobject_cast<W*>(root);
        return root->findChild<W*>(wanted);
    }

    QTemporaryDir temp_;
    std::filesystem::path dir_;
    std::string instanceName_;
    RecordingDesktop desktop_;
    MemorySecretStore keyring_;
    std::unique_ptr<MemorySite> memorySite_;
    std::unique_ptr<Program> program_;
};

} // namespace pianta::test
