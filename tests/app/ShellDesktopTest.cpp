// The tray menu, minimising without a notification area, the desktop shortcut and the skin.

#include "app/Skin.h"
#include "core/system/DesktopShortcut.h"
#include "support/ProgramHarness.h"

#include <QFile>
#include <QScreen>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <fstream>

namespace pianta::test {
namespace {

// Drives the desktop side of the program and checks visibility, files and style sheets straight
// after each step. The tray tests emit the icon's signal and trigger the menu's actions
// themselves, so they need no click in a real notification area. The shortcut tests are built off
// Windows, and the one that clicks the button redirects the home folder by environment variables
// before the program is created. The skin test feeds one missing and one undecodable file to a
// plain widget. The icon is found by object name under the main window; a missing one comes back
// as null, so the caller asserts on it before use.
QSystemTrayIcon* TrayIcon(ProgramHarness& app) {
    return app.program().Window().findChild<QSystemTrayIcon*>(QStringLiteral("托盘图标"));
}

TEST(ShellTrayTest, OnlyARightClickOnTheIconOpensTheMenu) {
    ProgramHarness app;
    QSystemTrayIcon* icon = TrayIcon(app);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->icon().isNull());
    // These three reasons run while the menu is still closed, so a menu seen inside the loop can
    // only have been opened by the reason just emitted.
    for (auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick}) {
        emit icon->activated(reason);
        EXPECT_FALSE(app.ui().托盘菜单->isVisible()) << reason;
    }
    emit icon->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(app.ui().托盘菜单->isVisible());
    app.ui().托盘菜单->hide();
}

bool CentredOnItsScreen(QWidget& window) {
    // The frame, title bar included, is compared with the screen area that taskbars leave free.
    // Integer centres can differ by a pixel: an offset of (1, 0) passes, while (1, 1) has length 2
    // and fails.
    const QPoint offset = window.frameGeometry().center() - window.screen()->availableGeometry().center();
    return offset.manhattanLength() <= 1;
}

TEST(ShellTrayTest, ShowWindowBringsBothWindowsBackCentred) {
    ProgramHarness app;
    QWidget& window = app.program().Window();
    PreviewWindow* preview = app.ui().预览窗口;
    // Opened first so that hiding it below gives the menu action something to bring back.
    preview->Open();
    window.hide(); // as minimising with a tray icon leaves them
    preview->hide();

    app.ui().托盘菜单_显示窗口->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(CentredOnItsScreen(window));
    EXPECT_TRUE(preview->isVisible());

    window.move(10, 10); // already visible: centred again
    app.ui().托盘菜单_显示窗口->trigger();
    EXPECT_TRUE(CentredOnItsScreen(window));
}

TEST(ShellTrayTest, WithoutANotificationAreaAMinimisedWindowStaysInTheTaskbar) {
    // With a notification area minimising hides the window instead, so the expectations below hold
    // only on a desktop without one.
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a notification area";
    ProgramHarness app;
    QWidget& window = app.program().Window();
    window.showMinimized();
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.isVisible()) << "hidden, it could not be reached again";
}

TEST(ShellTrayTest, ExitProgramEndsTheProgram) {
    ProgramHarness app;
    app.ui().托盘菜单_退出程序->trigger();
    // Checked without running the event loop, so the action has to finish the exit before
    // trigger() returns.
    EXPECT_TRUE(app.program().Exited());
}

// Points the desktop folder of this process at a temporary home for one test.
class TemporaryHome {
  public:
    // The members are initialised in the order of their declaration: both old values are saved and
    // the folder is created before the body changes the environment.
    TemporaryHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", home_.path().toLocal8Bit());
        // The user's own configuration folder may name another desktop folder. This one is not
        // created, so the lookup falls back to Desktop under the temporary home.
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
    }
    // The body runs before home_ is destroyed, so the variables stop pointing at the folder before
    // it is deleted.
    ~TemporaryHome() {
        qputenv("HOME", oldHome_);
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    std::filesystem::path Path() const { return home_.path().toStdString(); }

  private:
    QByteArray oldHome_;
    QByteArray oldConfig_;
    QTemporaryDir home_;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which fails the
// comparison instead of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifndef Q_OS_WIN
TEST(ShellShortcutTest, TheButtonWritesADesktopEntryThatStartsThisProgram) {
    // Declared before the harness, so the variables are set when the program starts and stay set
    // until it is gone.
    TemporaryHome home;
    ProgramHarness app;
    const std::filesystem::path entry = home.Path() / "Desktop" / "青鸾片坊.desktop";

    app.ui().按钮_创建快捷方式->click(); // no desktop folder: nothing, silently
    EXPECT_FALSE(std::filesystem::exists(entry));

    std::filesystem::create_directory(home.Path() / "Desktop");
    app.ui().按钮_创建快捷方式->click();
    app.ui().按钮_创建快捷方式->click(); // again: the same entry
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    // Comparing the whole file after both clicks would reveal an entry appended twice. The Exec
    // line is expected with quotes alone, which assumes that the test program's path holds no
    // character that needs escaping.
    EXPECT_EQ(ReadFile(entry), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=青鸾片坊\nExec=\"" +
                                   program + "\"\nTerminal=false\n");
    EXPECT_TRUE(QFile::permissions(QString::fromStdString(entry.string())) & QFileDevice::ExeOwner);
    // Covers all the clicks: neither the missing folder nor the repeat may leave a message.
    EXPECT_TRUE(app.desktop().messages.empty());
}

TEST(ShellShortcutTest, ExecQuotesEveryPathAsOneArgument) {
    // Two layers of escaping meet here. Quoting turns one backslash into two, and the entry file's
    // own string escape doubles both to four; a quote becomes \" and then \\". A percent sign is
    // doubled because a single one starts a field code.
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/pianta/pianta", R"("/opt/pianta/pianta")"},
        {"/home/a b/pianta", R"("/home/a b/pianta")"},
        {R"(/x/a"; rm -rf ~; ".sh)", R"("/x/a\\"; rm -rf ~; \\".sh")"},
        {"/x/$(id)`id`", R"("/x/\\$(id)\\`id\\`")"},
        {R"(/x/back\slash)", R"("/x/back\\\\slash")"},
        {"/x/100%u", R"("/x/100%%u")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(desktopEntryExec(c.path), std::optional<std::string>(c.exec));
    }
    // An entry's value is one line, so a path with a line break has no valid form and is refused.
    EXPECT_EQ(desktopEntryExec("/x/line\nbreak"), std::nullopt);
    QTemporaryDir folder;
    EXPECT_FALSE(writeDesktopShortcut(folder.path().toStdString(), "青鸾片坊", "/x/line\nbreak"));
    // The refusal has to come before the file is created, so that no half-written entry is left
    // behind.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folder.path().toStdString()) / "青鸾片坊.desktop"));
}
#endif

TEST(ShellSkinTest, BothWindowsAreSkinnedAndABadSkinLeavesThePlainLook) {
    ProgramHarness app;
    EXPECT_FALSE(app.program().Window().styleSheet().isEmpty());
    EXPECT_FALSE(app.ui().预览窗口->styleSheet().isEmpty());

    QWidget plain;
    EXPECT_FALSE(ApplySkin(&plain, QStringLiteral(":/skin/missing.qss")));
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.qss"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes FF and FE cannot occur in UTF-8, so this file opens and reads but does not decode,
    // unlike the missing one above.
    file.write("QWidget { color: \xff\xfe; }");
    // Closing flushes the buffered bytes before ApplySkin opens the file by its path.
    file.close();
    EXPECT_FALSE(ApplySkin(&plain, broken));
    // Checked after both failures, so a style sheet applied in part by either would show.
    EXPECT_TRUE(plain.styleSheet().isEmpty());
}

} // namespace
} // namespace pianta::test
