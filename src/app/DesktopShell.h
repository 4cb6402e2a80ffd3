#pragma once
// The program's place on the desktop: the single-instance guard, the tray icon and its menu, the
// desktop shortcut, the skin and the logo.

#include "app/ProgramContext.h"
#include "app/WorkerPool.h"

#include <functional>

namespace pianta {

class DesktopShell {
public:
    // exitProgram ends the program (the tray menu's "退出程序").
    DesktopShell(ProgramContext& program, std::function<void()> exitProgram);

    // False when another copy runs: the user has been told and this copy must end.
    bool CheckSingleInstance();
    // Restyles the windows from the skin held in the program; a missing or broken skin leaves the plain look.
    void ApplySkin();
    // Shows the tray icon.
    void ShowTrayIcon();
    // The start-up worker that shows the logo (downloading it once when missing).
    WorkerPool::Job LogoWorker();

private:
    ProgramContext& program_;
    std::function<void()> exitProgram_;
};

} // namespace pianta
