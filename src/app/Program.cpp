/*
 * Assembles the program from its settings file, desktop services, main window and subsystems, then
 * runs start-up and shutdown. The constructor builds these in dependency order, because the
 * context binds references to earlier members and each subsystem receives that context. Start
 * shows the window and launches the workers, whose setting loaders read off the UI thread and post
 * the result back to it. Closing the window leads to ExitProgram, while the destructor takes the
 * objects apart.
 */
#include "app/Program.h"

#include "app/DesktopShell.h"
#include "app/ExplanationPanel.h"
#include "app/MainWindow.h"
#include "app/UiThread.h"
#include "platform/Desktop.h"
#include "results/PosterPreview.h"
#include "results/ResultActions.h"
#include "results/ResultLists.h"
#include "core/config/ConfigStore.h"
#include "settings/Loaders.h"
#include "settings/SettingsPanel.h"
#include "site/Navigation.h"
#include "window/WindowBehaviours.h"

#include <QCoreApplication>
#include <QUrl>

namespace pianta {

Program::Program(ProgramOptions options) : options_(std::move(options)) {
    config_ = std::make_unique<ConfigStore>(options_.dataDirectory / kConfigFileName);
    // A desktop passed in the options remains the caller's and must outlive the program; otherwise
    // one is created and owned here.
    if (options_.desktop) {
        desktop_ = options_.desktop;
    } else {
        ownDesktop_ = std::make_unique<SystemDesktop>();
        desktop_ = ownDesktop_.get();
    }
    const QString host = QUrl(QString::fromStdString(options_.settings.siteBaseUrl)).host();
    window_ = std::make_unique<MainWindow>(host);
    // The values follow the member order of ProgramContext. Its members are references, so they
    // cannot be redirected later and the objects behind them must stay in place.
    context_ = std::unique_ptr<ProgramContext>(
        new ProgramContext{state_, window_->Controls(), *config_, *desktop_, workers_, *this, options_.settings});

    ConnectExplanationPanel(*context_);
    shell_ = std::make_unique<DesktopShell>(*context_, [this] { ExitProgram(); });
    behaviours_ = std::make_unique<WindowBehaviours>(*context_);
    resultActions_ = std::make_unique<ResultActions>(*context_);
    preview_ = std::make_unique<PosterPreview>(*context_);
    navigation_ = std::make_unique<Navigation>(*context_);
    settingsPanel_ = std::make_unique<SettingsPanel>(*context_);
    QObject::connect(window_.get(), &MainWindow::moved, window_.get(), [this] { OnMoved(); });
    QObject::connect(window_.get(), &MainWindow::minimised, window_.get(), [this] { OnMinimised(); });
    QObject::connect(window_.get(), &MainWindow::closing, window_.get(), [this] { ExitProgram(); });
}

Program::~Program() {
    // Workers stop first, since their jobs use the context and the subsystems. The subsystems then
    // go in reverse order of creation, and the window last, because they refer to its controls.
    workers_.StopAll();
    settingsPanel_.reset();
    navigation_.reset();
    preview_.reset();
    resultActions_.reset();
    behaviours_.reset();
    shell_.reset();
    window_.reset();
}

MainControls& Program::Controls() { return window_->Controls(); }

std::vector<Program::StartupWorker> Program::StartupWorkers() {
    ProgramContext& program = *context_;
    // Reads a setting off the UI thread and hands it to its loader's UI half.
    auto loader = [&program](SettingId id, void (*apply)(ProgramContext&, const std::string&)) {
        // The job carries its own copies of id and apply, and its reference leads to the context
        // object itself, so it stays valid after StartupWorkers returns. The stop token is
        // ignored: a read that has begun runs to its end.
        return [&program, id, apply](std::stop_token) {
            std::string value = program.config.readSetting(id);
            PostToUi(program.ui.主窗口, [&program, apply, value = std::move(value)] { apply(program, value); });
        };
    };
    return {
        {"explanation countdown", [&program](std::stop_token stop) { ExplanationCountdown(program, stop); }},
        {"edge auto-hide", behaviours_->EdgeHideWorker()},
        {"transparency", behaviours_->TransparencyWorker()},
        {"logo", shell_->LogoWorker()},
        {"display mode", loader(SettingId::DisplayMode, ApplyDisplayMode)},
        {"translation", loader(SettingId::TranslateMode, ApplyTranslateMode)},
        {"preview", loader(SettingId::PreviewMode, ApplyPreviewMode)},
        {"colour-change mode", behaviours_->ColourChangeWorker()},
    };
}

bool Program::Start() {
    if (!shell_->CheckSingleInstance()) {
        // Marks the program as ended, so a later ExitProgram returns at once.
        exited_ = true;
        return false;
    }
    state_.FirstPageText = "1";
    shell_->ApplySkin();
    window_->show();
    shell_->ShowTrayIcon();
    for (StartupWorker& worker : StartupWorkers()) workers_.StartWorker(std::move(worker.job));
    return true;
}

void Program::ExitProgram() {
    if (exited_) return;
    // Set before the steps below, so a call arriving while they run, such as from a closing
    // window, does nothing.
    exited_ = true;
    workers_.StopAll();
    ClosePreview();
    window_->hide();
    QCoreApplication::quit();
}

void Program::OnMoved() { preview_->FollowMainWindow(); }

void Program::OnMinimised() {
    // The window leaves the taskbar; the tray icon brings it back. Without a notification area there
    // is no icon to come back through: the window then stays minimised in the taskbar.
    if (!shell_->CanHideToTray()) return;
    window_->hide();
    // Hidden rather than closed, so the preview still counts as open and keeps its picture and
    // title.
    if (Controls().预览窗口->IsOpen()) Controls().预览窗口->hide();
}

void Program::LoadTransparency() { behaviours_->LoadTransparency(); }
void Program::LoadEdgeHide() { behaviours_->LoadEdgeHide(); }
void Program::LoadColourChangeMode() { behaviours_->LoadColourChangeMode(); }
void Program::RebuildShownList() { WriteShownList(*context_); }

void Program::ClosePreview() { Controls().预览窗口->Close(); }

} // namespace pianta
