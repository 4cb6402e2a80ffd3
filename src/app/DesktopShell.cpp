#include "app/DesktopShell.h"

namespace pianta {

DesktopShell::DesktopShell(ProgramContext& program, std::function<void()> exitProgram)
    : program_(program), exitProgram_(std::move(exitProgram)) {}

bool DesktopShell::CheckSingleInstance() { return true; }
void DesktopShell::ApplySkin() {}
void DesktopShell::ShowTrayIcon() {}
WorkerPool::Job DesktopShell::LogoWorker() { return [](std::stop_token) {}; }

} // namespace pianta
