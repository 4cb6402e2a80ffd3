#include "gui/shell/EdgeDocking.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"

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

EdgeDocking::EdgeDocking(Settings& settings, QWidget& main, const PreviewWindow& preview, QObject* parent)
    : QObject(parent), settings_(settings), main_(main), preview_(preview),
      strip_(std::make_unique<EdgeStrip>(*this)) {
    timer_.setObjectName(QString::fromUtf8(names::kEdgeHideTimer));
    timer_.setInterval(kEdgeHidePollMs);
    connect(&timer_, &QTimer::timeout, this, &EdgeDocking::poll);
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
    if (settings_.value(setting::EdgeHide)) {
        timer_.start();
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
    timer_.stop();
    forgetDock();
}

bool EdgeDocking::eventFilter(QObject* watched, QEvent* event) {
    // Shown by anyone else while hidden at an edge (the tray's 显示窗口): the strip has no more to do.
    if (watched == &main_ && event->type() == QEvent::Show && docked_ != DockEdge::None && !hiding_)
        forgetDock();
    return QObject::eventFilter(watched, event);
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
    // A window hidden to the tray or minimised stays as it is.
    if (!main_.isVisible() || main_.isMinimized()) return;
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
    hiding_ = true;
    main_.hide();
    hiding_ = false;
    strip_->show();
    strip_->raise();
}

void EdgeDocking::bringBack(QPoint topLeft) {
    forgetDock();
    main_.move(topLeft);
    main_.show();
    main_.raise();
}

void EdgeDocking::forgetDock() {
    docked_ = DockEdge::None;
    strip_->hide();
}

} // namespace pianta
