#pragma once
// The program's place on the desktop: the single-instance guard, the tray icon and its menu, the
// desktop shortcut, the skin and the logo.

#include "app/ProgramContext.h"
#include "app/WorkerPool.h"

#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QObject;

namespace pianta {

class InstanceMarker;
class Tray;

// The shortcut's name on the desktop.
inline constexpr const char* kShortcutName = "青鸾片坊";
// What a second copy tells the user before it ends.
inline constexpr const char* kAlreadyRunningTitle = "友情提醒:";
inline constexpr const char* kAlreadyRunningText = "程序已运行或程序刚关闭，请稍后重试";

class DesktopShell {
  public:
    // exitProgram ends the program (the tray menu's "退出程序").
    DesktopShell(ProgramContext& program, std::function<void()> exitProgram);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // False when another copy runs: the user has been told and this copy must end. A marker that
    // cannot be made at all does not stop the program. The marker is held until this object goes.
    bool CheckSingleInstance();
    // Restyles the windows from the skin held in the program; a missing or broken skin leaves the plain look.
    void ApplySkin();
    // Shows the tray icon.
    void ShowTrayIcon();
    // The start-up worker that shows the logo (downloading it once when missing).
    WorkerPool::Job LogoWorker();

    // Whether a minimised main window may be hidden: only when the tray icon is there to bring it back.
    bool CanHideToTray() const;
    // The tray icon's mouse event and the menu entry "显示窗口".
    void TrayEvent(QSystemTrayIcon::ActivationReason reason);
    void ShowFromTray();
    // The button "创建快捷方式": a shortcut to this program on the user's desktop. Failures are silent.
    void CreateDesktopShortcut();
    // A press on either logo.
    void OpenForumHome();
    // A press on the resource site's name on the "说明" tab.
    void OpenSiteHome();

  private:
    ProgramContext& program_;
    std::unique_ptr<InstanceMarker> marker_;
    std::unique_ptr<Tray> tray_;
    std::unique_ptr<QObject> siteLink_;
};

} // namespace pianta
