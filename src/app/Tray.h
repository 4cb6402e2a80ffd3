#pragma once
// The notification-area icon with its menu "托盘菜单" ("显示窗口", "退出程序"): where the minimised
// program waits until the user brings the window back.

#include "app/ProgramContext.h"

#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>

namespace pianta {

class Tray {
  public:
    // exitProgram runs for "退出程序".
    Tray(ProgramContext& program, std::function<void()> exitProgram);
    ~Tray();
    Tray(const Tray&) = delete;
    Tray& operator=(const Tray&) = delete;

    // Shows the icon (it stays invisible where the desktop has no notification area).
    void Show();
    // Whether minimising may hide the window: only when the icon is shown in a notification area,
    // where the user can find it again.
    bool CanHideToTray() const;

    // A mouse event on the icon: a right click pops up the menu at the pointer; every other event
    // (a left click, a double click) does nothing.
    void TrayEvent(QSystemTrayIcon::ActivationReason reason);
    // "显示窗口": the main window shown in its normal state, centred on its screen, and the preview
    // window with it when it is open.
    void ShowFromTray();

  private:
    ProgramContext& program_;
    // A child of the main window named "托盘图标"; whichever of the two goes first takes it along.
    QPointer<QSystemTrayIcon> icon_;
};

} // namespace pianta
