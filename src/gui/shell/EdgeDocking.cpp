#include "gui/shell/EdgeDocking.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"

#include <QCursor>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace pianta {
namespace {

void setAlwaysOnTop(QWidget& window, bool onTop) {
    // On the native window itself: the widget's own setWindowFlag would destroy and re-create it (it
    // flickers, loses focus and changes its id), while the window system can change the state of a
    // window that stays.
    QWindow* native = window.windowHandle();
    if (!native || native->flags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    native->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

} // namespace

EdgeDocking::EdgeDocking(Settings& settings, QWidget& main, const PreviewWindow& preview, QObject* parent)
    : QObject(parent), settings_(settings), main_(main), preview_(preview) {
    timer_.setObjectName(QString::fromUtf8(names::kEdgeHideTimer));
    timer_.setInterval(kEdgeHidePollMs);
    connect(&timer_, &QTimer::timeout, this, &EdgeDocking::poll);
    connect(&settings_, &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::EdgeHide) applySetting();
    });
    applySetting();
}

void EdgeDocking::applySetting() {
    if (settings_.value(setting::EdgeHide))
        timer_.start();
    else
        timer_.stop();
}

void EdgeDocking::poll() {
    if (preview_.isOpen()) return;
    // A window hidden to the tray must stay hidden: changing its flags would show it again.
    if (!main_.isVisible() || main_.isMinimized()) return;
    QScreen* screen = main_.screen();
    if (!screen) return;
    // The whole desktop's edges count, also with several monitors; its top left is the origin.
    const QRect desktop = screen->virtualGeometry();
    const QPoint origin = desktop.topLeft();
    const DockResult step = dockStep(QCursor::pos(screen) - origin, main_.frameGeometry().translated(-origin),
                                     desktop.width(), docked_);
    const QPoint target = step.topLeft + origin;
    if (target != main_.pos()) main_.move(target);
    docked_ = step.docked;
    if (step.alwaysOnTop) setAlwaysOnTop(main_, *step.alwaysOnTop);
}

} // namespace pianta
