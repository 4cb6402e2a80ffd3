#include "window/EdgeHide.h"

#include "core/config/ConfigStore.h"
#include "core/rules/DockRule.h"

#include <QCursor>
#include <QScreen>

namespace pianta {
namespace {

void SetAlwaysOnTop(QWidget* window, bool onTop) {
    // Changing the flag re-creates the native window on some systems (it flickers and loses focus),
    // so it is changed only when it differs.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->show(); // a change of flags hides the window
}

} // namespace

void ApplyEdgeHide(ProgramContext& program, const std::string& value) {
    program.state.EdgeHideMode = value;
    switch (parseFlag(value)) {
    case Flag::On:
        program.ui.选择框_贴边隐藏->setChecked(true);
        program.ui.时钟_贴边隐藏->start(kEdgeHidePollMs);
        break;
    case Flag::Off:
        program.ui.选择框_贴边隐藏->setChecked(false);
        program.ui.时钟_贴边隐藏->stop();
        break;
    case Flag::Neither:
        break;
    }
}

void LoadEdgeHide(ProgramContext& program) {
    ApplyEdgeHide(program, program.config.readSetting(SettingId::EdgeHide));
}

void EdgeHideTick(ProgramContext& program) {
    if (program.ui.预览窗口->IsOpen()) return;
    QWidget* window = program.ui.主窗口;
    // A window hidden to the tray must stay hidden: changing its flags would show it again.
    if (!window->isVisible() || window->isMinimized()) return;
    QScreen* screen = window->screen();
    if (!screen) return;
    // The whole desktop's edges count, also with several monitors; its top left is the origin.
    const QRect desktop = screen->virtualGeometry();
    const QPoint origin = desktop.topLeft();
    const DockResult step =
        dockStep(QCursor::pos(screen) - origin, window->frameGeometry().translated(-origin), desktop.width(),
                 dockEdgeFromText(program.state.DockedEdge));
    const QPoint target = step.topLeft + origin;
    if (target != window->pos()) window->move(target);
    program.state.DockedEdge = std::string(dockEdgeText(step.docked));
    if (step.alwaysOnTop) SetAlwaysOnTop(window, *step.alwaysOnTop);
}

} // namespace pianta
