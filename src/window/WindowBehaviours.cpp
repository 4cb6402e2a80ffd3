/*
 * Connects the option checkboxes and the edge timer to their handlers and offers each stored
 * setting in two ways. The Load methods read and apply at once on the calling thread, so they
 * belong on the UI thread. The worker jobs read the configuration on their own thread and post the
 * values to the UI thread, where the same apply functions run.
 */
#include "window/WindowBehaviours.h"

#include "app/UiThread.h"
#include "core/config/ConfigStore.h"
#include "window/EdgeHide.h"
#include "window/TextColour.h"
#include "window/Transparency.h"

namespace pianta {

WindowBehaviours::WindowBehaviours(ProgramContext& program) : program_(program) {
    MainControls& ui = program.ui;
    // clicked, not toggled: only the user's tick runs the handlers, not a loader's.
    QObject::connect(ui.选择框_透明, &QCheckBox::clicked, ui.主窗口,
                     [&program] { TransparencyCheckChanged(program); });
    QObject::connect(ui.选择框_换色, &QCheckBox::clicked, ui.主窗口,
                     [&program] { ColourChangeCheckChanged(program); });
    QObject::connect(ui.时钟_贴边隐藏, &QTimer::timeout, ui.主窗口, [&program] { EdgeHideTick(program); });
    // Auto-hide is on from the start, until a stored "2" turns it off.
    ui.时钟_贴边隐藏->start();
}

void WindowBehaviours::LoadTransparency() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument.
    pianta::LoadTransparency(program_);
}
void WindowBehaviours::LoadEdgeHide() {
    pianta::LoadEdgeHide(program_);
}
void WindowBehaviours::LoadColourChangeMode() {
    pianta::LoadColourChangeMode(program_);
}

WorkerPool::Job WindowBehaviours::EdgeHideWorker() {
    // The job refers to the program context and not to this object, so only the context has to
    // outlive it.
    return [&program = program_](std::stop_token stop) {
        std::string value = program.config.readSetting(SettingId::EdgeHide);
        // Once the program is ending, the value is dropped instead of being posted to a window
        // about to close.
        if (stop.stop_requested()) return;
        PostToUi(program.ui.主窗口, [&program, value = std::move(value)] { ApplyEdgeHide(program, value); });
    };
}

WorkerPool::Job WindowBehaviours::TransparencyWorker() {
    return [&program = program_](std::stop_token stop) {
        TransparencySettings settings = ReadTransparencySettings(program.config);
        if (stop.stop_requested()) return;
        PostToUi(program.ui.主窗口,
                 [&program, settings = std::move(settings)] { ApplyTransparency(program, settings); });
    };
}

WorkerPool::Job WindowBehaviours::ColourChangeWorker() {
    return [&program = program_](std::stop_token stop) {
        ColourChangeSettings settings = ReadColourChangeSettings(program.config);
        if (stop.stop_requested()) return;
        PostToUi(program.ui.主窗口,
                 [&program, settings = std::move(settings)] { ApplyColourChangeMode(program, settings); });
    };
}

} // namespace pianta
