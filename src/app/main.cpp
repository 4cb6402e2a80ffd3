// 青鸾片台: browses the listings of one movie-release site.

#include "core/config/ConfigStore.h"
#include "core/site/SiteAddresses.h"
#include "gui/shell/Program.h"
#include "gui/widgets/Look.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("青鸾片台"));
    // The window hides to the tray when minimised; only the program's own exit ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(pianta::baseFont());

    const std::filesystem::path directory = QCoreApplication::applicationDirPath().toStdU16String();
    pianta::ProgramOptions options;
    options.configFile = directory / pianta::kConfigFileName;
    options.logoFile = directory / "logo.png";
    options.siteBaseUrl = pianta::siteBaseUrlFromEnvironment();
    pianta::Program program(std::move(options));
    QObject::connect(&program, &pianta::Program::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return QApplication::exec();
}
