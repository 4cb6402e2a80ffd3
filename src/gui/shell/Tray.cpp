/*
 * Puts an icon with a menu in the notification area and turns clicks and menu entries into
 * signals, leaving the response to whoever connects. The window is the icon's parent and may
 * delete it first, so a QPointer tracks it.
 */
#include "gui/shell/Tray.h"

#include "gui/ControlNames.h"
#include "gui/widgets/Artwork.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace pianta {

Tray::Tray(QWidget* window) : QObject(window) {
    icon_ = new QSystemTrayIcon(programIcon(), window);
    icon_->setObjectName(QString::fromUtf8(names::kTrayIcon));
    // Read once here: a later change of the window's title does not reach the tooltip.
    name_ = window->windowTitle();
    icon_->setToolTip(name_);
    menu_ = new QMenu(window);
    menu_->setObjectName(QString::fromUtf8(names::kTrayMenu));
    menu_->addAction(QStringLiteral("显示窗口"), this, &Tray::showWindowRequested)
        ->setObjectName(QString::fromUtf8(names::kShowWindowEntry));
    menu_->addAction(QStringLiteral("订阅"), this, &Tray::watchListRequested)
        ->setObjectName(QString::fromUtf8(names::kWatchListEntry));
    menu_->addAction(QStringLiteral("退出程序"), this, &Tray::exitRequested)
        ->setObjectName(QString::fromUtf8(names::kExitEntry));
    // The menu is popped up by hand rather than given to the icon, which would also open it on a left
    // click on some desktops.
    connect(icon_, &QSystemTrayIcon::activated, this, &Tray::activated);
    connect(icon_, &QSystemTrayIcon::messageClicked, this, &Tray::messageClicked);
}

Tray::~Tray() {
    // Deleting the icon also takes it off the window's children, so it is not deleted twice; if it
    // is already gone, the pointer is null and nothing happens.
    delete icon_.data();
}

void Tray::show() {
    if (icon_) icon_->show();
}

bool Tray::canHideToTray() const {
    return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void Tray::showMessage(const QString& title, const QString& text) {
    if (icon_) icon_->showMessage(title, text, programIcon());
}

void Tray::setToolTipLine(const QString& line) {
    if (icon_) icon_->setToolTip(line.isEmpty() ? name_ : name_ + QLatin1Char('\n') + line);
}

// Double and middle clicks match neither reason and do nothing here.
void Tray::activated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Context) menu_->popup(QCursor::pos());
    if (reason == QSystemTrayIcon::Trigger) emit toggleWindowRequested();
}

} // namespace pianta
