/*
 * Connects the tray, the logos, the shortcut button and the site link to their actions, and holds
 * the single-instance marker. The constructor hooks into controls reached through program.ui, and
 * the destructor unhooks them, so that a control outliving the shell cannot call into it. The logo
 * is obtained on a worker, which posts the finished image to the UI thread.
 */
#include "app/DesktopShell.h"

#include "app/Logo.h"
#include "app/Skin.h"
#include "app/Tray.h"
#include "app/UiThread.h"
#include "platform/Desktop.h"
#include "core/system/DesktopShortcut.h"
#include "core/system/InstanceMarker.h"
#include "core/site/SiteAddresses.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace pianta {
namespace {

// Runs onPress for a left-button press on the watched control.
class LeftPressFilter : public QObject {
  public:
    explicit LeftPressFilter(std::function<void()> onPress) : onPress_(std::move(onPress)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            onPress_();
        // The press is observed, not consumed: the base class returns false, so the label still
        // receives it.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onPress_;
};

} // namespace

DesktopShell::DesktopShell(ProgramContext& program, std::function<void()> exitProgram) : program_(program) {
    MainControls& ui = program.ui;
    tray_ = std::make_unique<Tray>(program, std::move(exitProgram));
    siteLink_ = std::make_unique<LeftPressFilter>([this] { OpenSiteHome(); });
    ui.透明标签_资源网站->installEventFilter(siteLink_.get());
    // siteLink_ is the context: the connection ends with this object.
    QObject::connect(ui.按钮_创建快捷方式, &QPushButton::clicked, siteLink_.get(),
                     [this] { CreateDesktopShortcut(); });
    ui.图片框_logo->onLeftPress = [this] { OpenForumHome(); };
    ui.图片框_logo1->onLeftPress = [this] { OpenForumHome(); };
}

// After this body the members go in reverse order of declaration, siteLink_, tray_, then marker_,
// so the marker is held until the tray is gone.
DesktopShell::~DesktopShell() {
    MainControls& ui = program_.ui;
    ui.透明标签_资源网站->removeEventFilter(siteLink_.get());
    ui.图片框_logo->onLeftPress = nullptr;
    ui.图片框_logo1->onLeftPress = nullptr;
}

bool DesktopShell::CheckSingleInstance() {
    InstanceMarker::Outcome outcome = InstanceMarker::Outcome::Unavailable;
    marker_ = InstanceMarker::acquire(program_.settings.instanceName, outcome);
    if (outcome != InstanceMarker::Outcome::HeldElsewhere) return true;
    program_.desktop.ShowMessage(nullptr, kAlreadyRunningTitle, kAlreadyRunningText, MessageIcon::None);
    return false;
}

void DesktopShell::ApplySkin() {
    // The pianta:: prefix is needed: a plain ApplySkin would find this member function, which
    // takes no argument.
    pianta::ApplySkin(program_.ui.主窗口);
    pianta::ApplySkin(program_.ui.预览窗口);
}

void DesktopShell::ShowTrayIcon() {
    tray_->Show();
}

WorkerPool::Job DesktopShell::LogoWorker() {
    // The job captures the program context, not this object, so only the context has to outlive
    // it.
    return [&program = program_](std::stop_token stop) {
        const QImage logo = ObtainLogo(LogoPath(program), LogoUrlOf(program.settings), stop);
        if (logo.isNull() || stop.stop_requested()) return;
        // A QImage may cross threads, whereas the QPixmap made from it in ShowLogo belongs on the
        // UI thread.
        PostToUi(program.ui.主窗口, [&program, logo] { ShowLogo(program.ui, logo); });
    };
}

bool DesktopShell::CanHideToTray() const {
    return tray_->CanHideToTray();
}
void DesktopShell::TrayEvent(QSystemTrayIcon::ActivationReason reason) {
    tray_->TrayEvent(reason);
}
void DesktopShell::ShowFromTray() {
    tray_->ShowFromTray();
}

void DesktopShell::CreateDesktopShortcut() {
    const std::optional<std::filesystem::path> desktop = desktopFolder();
    if (!desktop) return;
    // Going through UTF-16 keeps a non-ASCII path intact whatever the locale's narrow encoding.
    const std::filesystem::path program(QCoreApplication::applicationFilePath().toStdU16String());
    writeDesktopShortcut(*desktop, kShortcutName, program);
}

void DesktopShell::OpenForumHome() {
    program_.desktop.OpenAddress(ForumHomeUrlOf(program_.settings));
}

void DesktopShell::OpenSiteHome() {
    program_.desktop.OpenAddress(SiteAddresses(program_.settings.siteBaseUrl).home());
}

} // namespace pianta
