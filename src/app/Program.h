#pragma once
// The running program: owns the state, the settings file, the workers, the windows and the subsystems,
// and wires them together. main() makes one; tests make one per case with their own settings.

#include "app/AppState.h"
#include "app/ProgramContext.h"
#include "app/WorkerPool.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pianta {

class ConfigStore;
class Desktop;
class DesktopShell;
class MainWindow;
class Navigation;
class PosterPreview;
class ResultActions;
class SettingsPanel;
class WindowBehaviours;

struct ProgramOptions {
    // Where config.ini and logo.png live: the directory of the executable for the real program.
    std::filesystem::path dataDirectory;
    ProgramSettings settings;
    // The desktop services; null means the system's.
    Desktop* desktop = nullptr;
};

class Program final : public ProgramActions {
public:
    explicit Program(ProgramOptions options);
    ~Program() override;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The start-up sequence after the window exists: the single-instance guard, the skin, the window,
    // the tray icon and the start-up workers. False when another copy runs (the user has been told).
    bool Start();
    // Ends the program: stops every worker, closes the preview window, closes the main window and ends
    // the event loop. Safe to call more than once.
    void ExitProgram();
    bool Exited() const { return exited_; }

    MainWindow& Window() { return *window_; }
    MainControls& Controls();
    AppState& State() { return state_; }
    ProgramContext& Context() { return *context_; }
    WorkerPool& Workers() { return workers_; }

    // ProgramActions
    void LoadTransparency() override;
    void LoadEdgeHide() override;
    void LoadColourChangeMode() override;
    void RebuildShownList() override;
    void ClosePreview() override;

private:
    // A start-up worker: its job runs on a thread of its own right after the window is shown.
    struct StartupWorker {
        const char* what;
        WorkerPool::Job job;
    };
    std::vector<StartupWorker> StartupWorkers();
    void OnMoved();
    void OnMinimised();

    ProgramOptions options_;
    AppState state_;
    std::unique_ptr<ConfigStore> config_;
    std::unique_ptr<Desktop> ownDesktop_;
    Desktop* desktop_ = nullptr;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<ProgramContext> context_;
    // The subsystems, each connecting the handlers of its own controls.
    std::unique_ptr<DesktopShell> shell_;
    std::unique_ptr<WindowBehaviours> behaviours_;
    std::unique_ptr<ResultActions> resultActions_;
    std::unique_ptr<PosterPreview> preview_;
    std::unique_ptr<Navigation> navigation_;
    std::unique_ptr<SettingsPanel> settingsPanel_;
    WorkerPool workers_; // declared last: destroyed (joined) first
    bool exited_ = false;
};

} // namespace pianta
