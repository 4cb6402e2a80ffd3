#include "gui/shell/EdgeDocking.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/OnScreen.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pianta {

// The strip: the accent colour, on top of every window, never focused; entering it polls at once
// rather than at the next tick.
class EdgeStrip : public QWidget {
  public:
    explicit EdgeStrip(EdgeDocking& docking)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus),
          docking_(docking) {
        setObjectName(QString::fromUtf8(names::kEdgeStrip));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setToolTip(QStringLiteral("青鸾片台"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), kStripColour);
    }
    void enterEvent(QEnterEvent*) override { docking_.poll(); }

  private:
    static constexpr QColor kStripColour{0x36, 0xa8, 0x9b};
    EdgeDocking& docking_;
};

EdgeDocking::EdgeDocking(Settings& settings, QWidget& main, const PreviewWindow& preview, bool available,
                         QObject* parent)
    : QObject(parent), settings_(settings), main_(main), preview_(preview), available_(available),
      strip_(std::make_unique<EdgeStrip>(*this)) {
    timer_.setObjectName(QString::fromUtf8(names::kEdgeHideTimer));
    timer_.setInterval(kEdgeHidePollMs);
    connect(&timer_, &QTimer::timeout, this, &EdgeDocking::watchPointer);
    connect(&settings_, &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::EdgeHide) applySetting();
    });
    main_.installEventFilter(this);
    applySetting();
}

EdgeDocking::~EdgeDocking() {
    main_.removeEventFilter(this);
}

const QWidget& EdgeDocking::strip() const {
    return *strip_;
}

void EdgeDocking::applySetting() {
    enabled_ = available_ && settings_.value(setting::EdgeHide);
    if (enabled_) {
        if (!pointerInside_) watchPointer();
        return;
    }
    timer_.stop();
    if (docked_ == DockEdge::None) return;
    // Switched off while hidden: the window comes back as if the pointer had touched the strip.
    const DockResult step =
        dockStep(strip_->geometry().center() - origin_, hiddenFrame_, desktopWidth_, docked_);
    bringBack(step.topLeft + origin_);
}

void EdgeDocking::stop() {
    enabled_ = false;
    timer_.stop();
    forgetDock();
}

bool EdgeDocking::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &main_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        // Shown by anyone else (at the start, the tray's 显示窗口): nothing hides until the pointer has
        // been on the window, which the user may not have looked at yet; hidden at an edge, the strip has
        // no more to do.
        if (byDocking_) break;
        visited_ = false;
        if (docked_ != DockEdge::None) forgetDock();
        break;
    case QEvent::Enter:
        pointerInside_ = true;
        visited_ = true;
        timer_.stop();
        break;
    case QEvent::Leave:
        pointerInside_ = false;
        watchPointer();
        break;
    case QEvent::Move:
        // Dragged by its title bar to an edge: the pointer is over the frame, outside the window's area.
        if (!pointerInside_) watchPointer();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void EdgeDocking::watchPointer() {
    if (!enabled_ || !visited_ || docked_ != DockEdge::None) return;
    poll();
    QScreen* screen = main_.screen();
    const bool atAnEdge =
        screen && touchedEdge(main_.frameGeometry().translated(-screen->virtualGeometry().topLeft()),
                              screen->virtualGeometry().width()) != DockEdge::None;
    if (docked_ == DockEdge::None && atAnEdge && main_.isVisible())
        timer_.start();
    else
        timer_.stop();
}

void EdgeDocking::poll() {
    if (preview_.isOpen()) return;
    QScreen* screen = main_.screen();
    if (!screen) return;
    // The whole desktop's edges count, also with several monitors; its top left is the origin.
    const QRect desktop = screen->virtualGeometry();
    const QPoint origin = desktop.topLeft();
    if (docked_ != DockEdge::None) {
        const DockResult step =
            dockStep(QCursor::pos(screen) - origin_, hiddenFrame_, desktopWidth_, docked_);
        if (step.docked == DockEdge::None) bringBack(step.topLeft + origin_);
        return;
    }
    // A window hidden to the tray or minimised stays as it is, and so does one with a menu or a modal
    // box open, which the pointer may have left the window for.
    if (!main_.isVisible() || main_.isMinimized()) return;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
    const QRect frame = main_.frameGeometry().translated(-origin);
    const DockResult step = dockStep(QCursor::pos(screen) - origin, frame, desktop.width(), docked_);
    if (step.docked != DockEdge::None) hideAt(step, frame, desktop);
}

void EdgeDocking::hideAt(const DockResult& step, QRect frame, QRect desktop) {
    hiddenFrame_ = QRect(step.topLeft, frame.size());
    origin_ = desktop.topLeft();
    desktopWidth_ = desktop.width();
    docked_ = step.docked;
    // The part of the hidden frame left on the screen, no thicker in device pixels than kDockedStrip (a
    // scaled screen would otherwise show it two or three times as thick).
    QRect onScreen = hiddenFrame_.intersected(QRect(QPoint(0, 0), desktop.size()));
    const qreal scale = main_.screen() ? main_.screen()->devicePixelRatio() : 1.0;
    const int thickness = std::max(1, static_cast<int>(kDockedStrip / scale));
    if (docked_ == DockEdge::Top) onScreen.setHeight(std::min(onScreen.height(), thickness));
    if (docked_ == DockEdge::Left) onScreen.setWidth(std::min(onScreen.width(), thickness));
    if (docked_ == DockEdge::Right)
        onScreen.setLeft(std::max(onScreen.left(), onScreen.right() + 1 - thickness));
    strip_->setGeometry(onScreen.translated(desktop.topLeft()));
    timer_.stop();
    byDocking_ = true;
    main_.hide();
    byDocking_ = false;
    strip_->show();
    strip_->raise();
}

void EdgeDocking::bringBack(QPoint topLeft) {
    forgetDock();
    moveFrame(main_, topLeft);
    byDocking_ = true;
    main_.show();
    byDocking_ = false;
    main_.raise();
    // The pointer is on the strip's place, over the window's frame rather than its own area: it is
    // watched until it enters the window, and the window hides again when it leaves.
    pointerInside_ = false;
    watchPointer();
}

void EdgeDocking::forgetDock() {
    docked_ = DockEdge::None;
    strip_->hide();
}

} // namespace pianta
