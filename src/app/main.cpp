// 青鸾片台: browses the listings of one movie-release site.

#include "app/CommandLine.h"
#include "app/Program.h"
#include "results/ListLayout.h"
#include "core/config/DataLocation.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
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
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pianta.Pianta"));
    // The window hides to the tray when minimised; only ExitProgram ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(pianta::BaseFont());

    // An installed program's settings folder may not exist yet; it is made before anything is written.
    pianta::ensureFolderOf(data.configFile);
    pianta::ProgramOptions options;
    options.dataDirectory = data.configFile.parent_path();
    options.settings.siteBaseUrl = command.siteBaseUrl;
    pianta::Program program(std::move(options));
    if (!program.Start()) return 0;
    return QApplication::exec();
}
