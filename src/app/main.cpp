// 青鸾片台: browses the listings of one movie-release site.

#include "app/CommandLine.h"
#include "core/config/DataLocation.h"
#include "core/system/DesktopShortcut.h"
#include "core/system/MemoryPolicy.h"
#include "gui/shell/Program.h"
#include "gui/widgets/Look.h"

#include <QApplication>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    pianta::returnLargeBlocksToTheSystem();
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("青鸾片台"));
    // The desktop entry and icon the desktop shows for the window (io.github.pianta.Pianta.desktop).
    QGuiApplication::setDesktopFileName(
        QString::fromUtf8(pianta::kApplicationId.data(), pianta::kApplicationId.size()));
    // The window hides to the tray when minimised; only the program's own exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(pianta::baseFont());

    pianta::ProgramOptions options;
    options.configFile = data.configFile;
    options.logoFile = data.logoFile;
    options.siteBaseUrl = command.siteBaseUrl;
    pianta::Program program(std::move(options));
    QObject::connect(&program, &pianta::Program::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return QApplication::exec();
}
