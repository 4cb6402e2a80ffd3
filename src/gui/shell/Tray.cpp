#include "gui/shell/Tray.h"

#include "gui/widgets/Artwork.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

namespace pianta {

Tray::Tray(QWidget* window) : QObject(window) {
    icon_ = new QSystemTrayIcon(programIcon(), window);
    icon_->setObjectName(QStringLiteral("托盘图标"));
    icon_->setToolTip(window->windowTitle());
    menu_ = new QMenu(window);
    menu_->setObjectName(QStringLiteral("托盘菜单"));
    menu_->addAction(QStringLiteral("显示窗口"), this, &Tray::showWindowRequested)
        ->setObjectName(QStringLiteral("托盘菜单_显示窗口"));
    menu_->addAction(QStringLiteral("退出程序"), this, &Tray::exitRequested)
        ->setObjectName(QStringLiteral("托盘菜单_退出程序"));
    // The menu is popped up by hand rather than given to the icon, which would also open it on a left
    // click on some desktops.
    connect(icon_, &QSystemTrayIcon::activated, this, &Tray::activated);
}

Tray::~Tray() {
    delete icon_.data();
}

void Tray::show() {
    if (icon_) icon_->show();
}

bool Tray::canHideToTray() const {
    return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void Tray::activated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Context) menu_->popup(QCursor::pos());
}

} // namespace pianta
