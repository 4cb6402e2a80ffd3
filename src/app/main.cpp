// 青鸾片台: browses the listings of one movie-release site.

#include "app/CommandLine.h"
#include "app/SessionPlatform.h"
#include "core/config/DataLocation.h"
#include "core/site/ForumAddresses.h"
#include "core/system/DesktopShortcut.h"
#include "core/system/MemoryPolicy.h"
#include "core/system/StartupResources.h"
#include "gui/shell/Program.h"
#include "gui/shell/Skin.h"
#include "gui/widgets/Look.h"

#include <QApplication>
#include <QMessageBox>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

// A program of the window subsystem has no console of its own: --help, --version and the messages
// about a bad command line go to the console it was started from, if any, unless its output is already
// going somewhere (a pipe, a file).
void useTheStartingConsole() {
#ifdef Q_OS_WIN
    if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

// Before the window system and the single-instance marker: a process too starved to run is told so
// (on the error stream, and in a box when there is room for one) and ends, holding nothing. True when
// it may run.
bool enoughToRun(pianta::SessionArguments& session) {
    const pianta::StartupResources resources = pianta::probeStartupResources();
    const pianta::StartupVerdict verdict = pianta::startupVerdict(resources);
    if (verdict == pianta::StartupVerdict::Run) return true;
    const std::string text = pianta::startupShortageText(resources);
    std::cerr << text << std::endl;
    if (verdict == pianta::StartupVerdict::TellInABox) {
        QApplication app(session.count(), session.values());
        QApplication::setFont(pianta::baseFont());
        QMessageBox box(QMessageBox::Critical, QStringLiteral("青鸾片台"), QString::fromStdString(text));
        pianta::applySkin(&box);
        box.exec();
    }
    return false;
}

// The application's name, the desktop entry it belongs to, the fonts, and that it ends only by its own
// exit.
void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("青鸾片台"));
    // The desktop entry and icon the desktop shows for the window (io.github.pianta.Pianta.desktop).
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(pianta::kApplicationId.data(), pianta::kApplicationId.size()));
    // The window hides to the tray when minimised; only the program's own exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    pianta::ensureCjkFont(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          QLatin1String(pianta::kBundledCjkFontFile));
    QApplication::setFont(pianta::baseFont());
}

pianta::ProgramOptions programOptions(const pianta::DataLocation& data,
                                      const pianta::CommandLineResult& command) {
    pianta::ProgramOptions options;
    options.configFile = data.configFile;
    options.logoFile = data.logoFile;
    options.storeFile = data.storeFile;
    options.cacheFolder = data.cacheFolder;
    options.siteBaseUrl = command.siteBaseUrl;
    if (!command.forumBaseUrl.empty()) {
        const pianta::ForumAddresses forum = pianta::forumAt(command.forumBaseUrl);
        options.forumHomeUrl = forum.home;
        options.logoUrl = forum.logo;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    pianta::returnLargeBlocksToTheSystem();
    useTheStartingConsole();
#ifdef SIGXFSZ
    // A write past a file-size limit fails instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // The command line is read before the window system is touched, so that --help, --version and a
    // bad command line need no display.
    pianta::DataLocation data;
    pianta::CommandLineResult command;
    {
        QCoreApplication reader(argc, argv);
        data = pianta::resolveDataLocation(QCoreApplication::applicationDirPath().toStdU16String());
        command = pianta::parseCommandLine(QCoreApplication::arguments(), data, std::cout, std::cerr);
    }
    if (command.action == pianta::CommandLineResult::Action::Exit) return command.exitCode;
    // In a Wayland session with XWayland the program runs through XWayland, where it can place its
    // windows; QT_QPA_PLATFORM or -platform chooses otherwise.
    pianta::SessionArguments session(argc, argv);
    if (!enoughToRun(session)) return pianta::kExitStarved;

    QApplication app(session.count(), session.values());
    setUpApplication();
    pianta::Program program(programOptions(data, command));
    QObject::connect(&program, &pianta::Program::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return QApplication::exec();
}
