// The tray menu, minimising without a notification area, the desktop shortcut, the skin, and the
// presses on the logos and on the site's name.

#include "support/ProgramHarness.h"

#include "core/system/DesktopShortcut.h"
#include "gui/ControlNames.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/shell/Logo.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/ShortcutMaker.h"
#include "gui/shell/Skin.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace pianta::test {
namespace {

// Drives the tray icon, the windows, the desktop shortcut and the skin, mostly through
// ProgramHarness, and checks what the user would then see. The tray tests emit the icon's signal
// or trigger menu entries by name, so they also run on a desktop without a notification area. The
// shortcut tests that look up the desktop folder first put a TemporaryHome in place, because that
// lookup depends on environment variables. They then go through the button and its recorded
// messages, or straight to the functions that find the folder, write the entry and word the
// outcome.
QSystemTrayIcon* trayIcon(ProgramHarness& app) {
    return app.window().findChild<QSystemTrayIcon*>(QString::fromUtf8(names::kTrayIcon));
}

// Searches everything below the window by object name and gives null when nothing matches, so the
// menu entries must keep their names and stay within the window's object tree.
QAction* trayEntry(ProgramHarness& app, const char* name) {
    return app.window().findChild<QAction*>(QString::fromUtf8(name));
}

TEST(TrayTest, OnlyARightClickOnTheIconOpensTheMenu) {
    ProgramHarness app;
    QSystemTrayIcon* icon = trayIcon(app);
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->icon().isNull());
    auto* menu = app.find<QMenu>(names::kTrayMenu);
    for (auto reason :
         {QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick}) {
        // Emitting the signal stands in for the click, which a test cannot make on an icon the
        // desktop draws.
        emit icon->activated(reason);
        EXPECT_FALSE(menu->isVisible()) << reason;
    }
    emit icon->activated(QSystemTrayIcon::Context);
    // Checked straight after the signal, so the menu has to open without blocking until an entry
    // is chosen.
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST(TrayTest, ALeftClickOnTheIconShowsOrHidesTheWindow) {
    ProgramHarness app;
    QWidget& window = app.window();
    window.hide(); // in the tray
    emit trayIcon(app)->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());
    // Checked as well because Qt counts a minimised window as visible.
    EXPECT_FALSE(window.isMinimized());

    // With a notification area this may hide the window rather than leave it minimised; the click
    // must bring it back from either state.
    window.showMinimized();
    emit trayIcon(app)->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());

    // Shown: hidden to the tray, where there is one to come back through.
    emit trayIcon(app)->activated(QSystemTrayIcon::Trigger);
    // The window may hide only if the icon is shown and the desktop has a notification area. With
    // both, the expression is false and the window must be hidden; if either is lacking, it is
    // true and the window must stay visible.
    EXPECT_EQ(window.isVisible(), !trayIcon(app)->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable());
}

TEST(TrayTest, ShowWindowBringsBothWindowsBackWhereTheyWere) {
    ProgramHarness app;
    QWidget& window = app.window();
    PreviewWindow& preview = app.preview();
    // Opened first, so that there is a second window for the menu entry to bring back.
    preview.open(QStringLiteral("x"));
    window.move(50, 60);
    window.hide(); // as minimising with a tray icon leaves them
    preview.hide();

    trayEntry(app, names::kShowWindowEntry)->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.pos(), QPoint(50, 60));
    EXPECT_TRUE(preview.isVisible());

    // Partly off its screen: moved in only as far as it must.
    const QRect available = window.screen()->availableGeometry();
    // On an available area 1366 pixels wide starting at 0, right() is 1365, so the window goes to
    // x = 1265 and all but about 100 pixels of it lie beyond the edge.
    window.move(available.right() - 100, 60);
    window.hide();
    trayEntry(app, names::kShowWindowEntry)->trigger();
    // The frame's right edge lands exactly on the last available column, so the window moved no
    // further left than needed. Its y was already in range and stays at 60.
    EXPECT_EQ(window.frameGeometry().right(), available.right());
    EXPECT_EQ(window.pos().y(), 60);
}

TEST(TrayTest, WithoutANotificationAreaAMinimisedWindowStaysInTheTaskbar) {
    // Where there is a notification area, minimising may hide the window, so the expectations
    // below hold only without one.
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a notification area";
    ProgramHarness app;
    QWidget& window = app.window();
    window.showMinimized();
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(window.isVisible()) << "hidden, it could not be reached again";
}

TEST(TrayTest, ExitProgramEndsTheProgram) {
    ProgramHarness app;
    // Opened so that the exit has something to close; otherwise the isOpen check below would prove
    // nothing.
    app.preview().open(QStringLiteral("x"));
    trayEntry(app, names::kExitEntry)->trigger();
    EXPECT_TRUE(app.program().exited());
    EXPECT_FALSE(app.preview().isOpen());
    EXPECT_TRUE(app.window().isHidden());
}

// Points the home, configuration and data folders of this process at a temporary home for one test.
class TemporaryHome {
  public:
    TemporaryHome() {
        // The old values are read before the first qputenv overwrites them.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            saved_.emplace_back(name, qgetenv(name));
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (home_.path() + "/system").toLocal8Bit());
    }
    // The body runs before the members are destroyed, so the variables point back to the real
    // folders by the time the temporary home is deleted.
    ~TemporaryHome() {
        for (const auto& [name, value] : saved_)
            qputenv(name, value);
    }
    std::filesystem::path path() const { return home_.path().toStdString(); }

  private:
    // The names are string literals, which last as long as the process, so bare pointers are
    // enough; the values are held as QByteArray.
    std::vector<std::pair<const char*, QByteArray>> saved_;
    QTemporaryDir home_;
};

#ifndef Q_OS_WIN
// A missing file reads as an empty string, so a comparison fails instead of throwing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShortcutTest, TheButtonWritesADesktopEntryThatStartsThisProgramWithItsIcon) {
    // Declared before the program, so the variables are in place when it starts and are restored
    // only after it is gone.
    TemporaryHome home;
    ProgramHarness app;
    // The desktop folder the user's XDG user directories name, not a fixed ~/Desktop.
    std::filesystem::create_directories(home.path() / "config");
    // $HOME goes into the file as it stands; whoever reads the file has to expand it. The
    // temporary stream closes at the end of the statement, before the button is pressed.
    std::ofstream(home.path() / "config" / "user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n";
    const std::filesystem::path entry = home.path() / "桌面" / "青鸾片坊.desktop";

    app.click(names::kShortcutButton); // no such folder yet: the user is told which
    EXPECT_FALSE(std::filesystem::exists(entry));
    const std::string desktop = (home.path() / "桌面").string();
    EXPECT_EQ(
        app.desktop().messages,
        (std::vector<RecordingDesktop::Shown>{
            {"提示", "无法在桌面创建快捷方式：桌面文件夹 " + desktop + " 不存在。", MessageIcon::None}}));

    std::filesystem::create_directory(home.path() / "桌面");
    // Drops the message about the missing folder, so the list compared below holds only the next
    // two presses.
    app.desktop().clear();
    app.click(names::kShortcutButton);
    app.click(names::kShortcutButton); // again: the same entry
    const RecordingDesktop::Shown made{"提示", "已在桌面创建快捷方式“青鸾片坊”：\n" + entry.string(),
                                       MessageIcon::None};
    // The second press reports the same path as the first: the existing entry is no obstacle and
    // no second name is made up.
    EXPECT_EQ(app.desktop().messages, (std::vector<RecordingDesktop::Shown>{made, made}));
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    // The whole file is compared, so a key that is added, dropped or moved has to be changed here
    // too. The program path stands in double quotes, and the icon is given by name, not by path.
    EXPECT_EQ(readFile(entry), "[Desktop Entry]\nType=Application\nVersion=1.0\nName=青鸾片坊\nExec=\"" +
                                   program + "\"\nIcon=io.github.pianta.Pianta\nTerminal=false\n");
    // Some desktops start an entry from the desktop folder only if it is executable.
    EXPECT_TRUE(QFile::permissions(QString::fromStdString(entry.string())) & QFileDevice::ExeOwner);
    // A copy that is not installed puts its icon where the desktop finds it by that name.
    const QImage icon(QString::fromStdString(
        (home.path() / "data" / "icons" / "hicolor" / "256x256" / "apps" / "io.github.pianta.Pianta.png")
            .string()));
    // A missing or unreadable picture loads as a null image of size 0 x 0, so this also proves
    // that the file was written.
    EXPECT_EQ(icon.size(), QSize(256, 256));
}

// The desktop folder as xdg-user-dir DESKTOP names it, and what the user is told when there is none.
TEST(ShortcutTest, TheDesktopFolderFollowsTheXdgUserDirectoriesAndEachFailureSaysWhy) {
    TemporaryHome home;
    std::filesystem::create_directories(home.path() / "config");
    const struct {
        const char* line; // of user-dirs.dirs; nullptr: no such file
        // Empty when no desktop folder is set.
        std::filesystem::path folder;
        // {home} stands for the temporary home, whose path is known only at run time.
        const char* told;
    } cases[] = {
        {nullptr, home.path() / "Desktop", "桌面文件夹 {home}/Desktop 不存在。"},
        {"XDG_DESKTOP_DIR=\"$HOME/桌面\"", home.path() / "桌面", "桌面文件夹 {home}/桌面 不存在。"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"", "/srv/desk", "桌面文件夹 /srv/desk 不存在。"},
        // The home folder itself: the user turned the desktop folder off.
        {"XDG_DESKTOP_DIR=\"$HOME/\"", {}, "系统没有设置桌面文件夹。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no user-dirs.dirs");
        // Removed for each case, so the case without a file does not see the previous one's line.
        // Removing a file that is not there is no error.
        std::filesystem::remove(home.path() / "config" / "user-dirs.dirs");
        if (c.line) std::ofstream(home.path() / "config" / "user-dirs.dirs") << c.line << "\n";
        EXPECT_EQ(desktopFolder(), c.folder);
        QString told = QString::fromUtf8(c.told);
        told.replace(QStringLiteral("{home}"), QString::fromStdString(home.path().string()));
        // None of the folders exists at this point, so every case fails, and the wording shows
        // whether the folder is missing or was not set at all. This needs a test machine without
        // /srv/desk.
        EXPECT_EQ(shortcutOutcomeText(makeDesktopShortcut("/x/pianta")),
                  QStringLiteral("无法在桌面创建快捷方式：") + told);
    }
    const std::filesystem::path desktop = home.path() / "Desktop";
    std::filesystem::create_directory(desktop);
    // Only the wording is under test here: the outcome is put together by hand and nothing is
    // written.
    EXPECT_EQ(shortcutOutcomeText({ShortcutStatus::UnsafeTarget, desktop / "青鸾片坊.desktop"}),
              QStringLiteral("无法在桌面创建快捷方式：程序所在的路径含有快捷方式无法记下的字符。"));
    // The outcome carries the path of the entry, but the message names the folder that holds it.
    EXPECT_EQ(shortcutOutcomeText({ShortcutStatus::NotWritable, desktop / "青鸾片坊.desktop"}),
              QStringLiteral("无法在桌面创建快捷方式：没有写入桌面文件夹 %1 的权限。")
                  .arg(QString::fromStdString(desktop.string())));
    // Root may write anywhere: a folder without write rights refuses only an ordinary user.
    if (geteuid() != 0) {
        std::filesystem::permissions(desktop, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_EQ(writeDesktopShortcut(desktop, kShortcutName, "/x/pianta"), ShortcutStatus::NotWritable);
        // Given back so that the write below can succeed and the temporary home can be cleared.
        std::filesystem::permissions(desktop, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    // The same call that was refused above, now with write permission, so the refusal came from
    // the missing permission alone. For root this is the only write tried here.
    EXPECT_EQ(writeDesktopShortcut(desktop, kShortcutName, "/x/pianta"), ShortcutStatus::Made);
}

// Two layers of escaping add up. Inside the quotes, a double quote, backtick, dollar sign or
// backslash gets a backslash before it; then each backslash is doubled, as the entry's string
// values require. So one backslash in a path becomes two and then four, and a dollar sign ends up
// behind two. A percent sign is doubled because a single one would start a field code.
TEST(ShortcutTest, ExecQuotesEveryPathAsOneArgument) {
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
    // A line break has no form in the Exec line, so there is no result instead of an altered path.
    EXPECT_EQ(desktopEntryExec("/x/line\nbreak"), std::nullopt);
    QTemporaryDir folder;
    EXPECT_EQ(writeDesktopShortcut(folder.path().toStdString(), "青鸾片坊", "/x/line\nbreak"),
              ShortcutStatus::UnsafeTarget);
    // The icon is held to the same rule as the program path: its line break would end the Icon
    // line and begin another Exec line.
    EXPECT_EQ(writeDesktopShortcut(folder.path().toStdString(), "青鸾片坊", "/x/pianta", "icon\nExec=rm"),
              ShortcutStatus::UnsafeTarget);
    // Neither refused call leaves an entry behind, not even an empty one.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(folder.path().toStdString()) / "青鸾片坊.desktop"));
}
#endif

TEST(WindowFrameTest, ThePreviewOffersNoMaximiseAndTheMainWindowHidesToTheTray) {
    ProgramHarness app;
    PreviewWindow& preview = app.preview();
    // Equal limits fix the size, so the preview cannot be resized by dragging its border either.
    EXPECT_EQ(preview.minimumSize(), preview.maximumSize());
    EXPECT_FALSE(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(preview.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(app.window().windowFlags() & Qt::WindowMinimizeButtonHint); // minimising hides it to the tray
}

TEST(SkinTest, BothWindowsAreSkinnedAndABadSkinLeavesThePlainLook) {
    ProgramHarness app;
    EXPECT_FALSE(app.window().styleSheet().isEmpty());
    EXPECT_FALSE(app.preview().styleSheet().isEmpty());

    // Has no style sheet of its own, so the last check shows that neither failed call set one.
    QWidget plain;
    EXPECT_FALSE(applySkin(&plain, QStringLiteral(":/skin/missing.qss")));
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.qss"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes 0xff and 0xfe cannot occur in UTF-8, so the file can be read but is not valid
    // text.
    file.write("QWidget { color: \xff\xfe; }");
    // Closing flushes the text to disk before applySkin opens the file by its path.
    file.close();
    EXPECT_FALSE(applySkin(&plain, broken));
    EXPECT_TRUE(plain.styleSheet().isEmpty());
}

TEST(LogoPressTest, LogosOpenTheForumAndTheSiteNameOpensTheSite) {
    ProgramHarness app;
    // Both tabs' controls, though only the shown tab's would take a real click.
    for (const char* name : {names::kNotesLogo, names::kSettingsLogo, names::kSiteLabel})
        QTest::mousePress(app.find<QWidget>(name), Qt::LeftButton, {}, QPoint(5, 5));
    // The harness points the forum at the test's site, as --forum does.
    const std::string forum = "http://127.0.0.1:9/";
    // The addresses come in the order of the presses, one for each: both logos lead to the forum,
    // the label to the site, whose address has no closing slash.
    EXPECT_EQ(app.desktop().opened, (std::vector<std::string>{forum, forum, "http://127.0.0.1:9"}));
}

} // namespace
} // namespace pianta::test
