#include "app/Tray.h"

#include "app/Artwork.h"

#include <QCursor>
#include <QScreen>

namespace pianta {

Tray::Tray(ProgramContext& program, std::function<void()> exitProgram) : program_(program) {
    MainControls& ui = program.ui;
    icon_ = new QSystemTrayIcon(ProgramIcon(), ui.主窗口);
    icon_->setObjectName(QStringLiteral("托盘图标"));
    icon_->setToolTip(ui.主窗口->windowTitle());
    // The menu is popped up by hand rather than given to the icon, which would also open it on a
    // left click on some desktops. The icon is the context of every connection: they end with it.
    QObject::connect(icon_.data(), &QSystemTrayIcon::activated, icon_.data(),
                     [this](QSystemTrayIcon::ActivationReason reason) { TrayEvent(reason); });
    QObject::connect(ui.托盘菜单_显示窗口, &QAction::triggered, icon_.data(), [this] { ShowFromTray(); });
    QObject::connect(ui.托盘菜单_退出程序, &QAction::triggered, icon_.data(),
                     [exitProgram = std::move(exitProgram)] { exitProgram(); });
}

Tray::~Tray() {
    delete icon_.data();
}

void Tray::Show() {
    if (icon_) icon_->show();
}

bool Tray::CanHideToTray() const {
    return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void Tray::TrayEvent(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::Context) program_.ui.托盘菜单->popup(QCursor::pos());
}

void Tray::ShowFromTray() {
    QWidget* window = program_.ui.主窗口;
    window->showNormal();
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->raise();
    window->activateWindow();
    PreviewWindow* preview = program_.ui.预览窗口;
    if (preview->IsOpen()) preview->show();
}

} // namespace pianta
