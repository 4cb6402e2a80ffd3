// 青鸾片台: browses the listings of one movie-release site.

#include "app/Program.h"
#include "results/ListLayout.h"
#include "core/site/SiteAddresses.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("青鸾片台"));
    // The window hides to the tray when minimised; only ExitProgram ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(pianta::BaseFont());

    pianta::ProgramOptions options;
    options.dataDirectory = QCoreApplication::applicationDirPath().toStdString();
    options.settings.siteBaseUrl = pianta::siteBaseUrlFromEnvironment();
    pianta::Program program(std::move(options));
    if (!program.Start()) return 0;
    return QApplication::exec();
}
