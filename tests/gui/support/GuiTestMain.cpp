// main() of the tests that drive windows: a QApplication (headless under QT_QPA_PLATFORM=offscreen)
// around GoogleTest.

#include "gui/widgets/Look.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// The screen the window was drawn for; the headless platform's own is smaller than the window.
constexpr const char* kDefaultTestScreen = "1366x768";

// PIANTA_TEST_SCREEN=WIDTHxHEIGHT gives the headless platform one screen of that size (window frames
// 2 pixels wide, as its default), else it gets the default test screen. The description goes to a file
// of this process's own, which the platform reads while the application starts.
void configureTestScreen(QTemporaryFile& file) {
    const QByteArray size = qEnvironmentVariableIsSet("PIANTA_TEST_SCREEN") ? qgetenv("PIANTA_TEST_SCREEN")
                                                                            : QByteArray(kDefaultTestScreen);
    const QList<QByteArray> parts = size.split('x');
    if (parts.size() != 2 || !file.open()) return;
    file.write(QByteArrayLiteral(
                   R"({"windowFrameMargins": true, "screens": [{"name": "test", "x": 0, "y": 0, "width": )") +
               parts[0] + QByteArrayLiteral(R"(, "height": )") + parts[1] +
               QByteArrayLiteral(R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"));
    file.flush();
    // The platform's arguments are split at every ':', so on Windows the file is named relative to the
    // current folder, without its drive letter.
#ifdef Q_OS_WIN
    const QString name = QDir::current().relativeFilePath(file.fileName());
#else
    const QString name = file.fileName();
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + name.toLocal8Bit());
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
    QTemporaryFile screen(QStringLiteral("pianta-screen-XXXXXX.json"));
#else
    QTemporaryFile screen(QDir::temp().filePath(QStringLiteral("pianta-screen-XXXXXX.json")));
#endif
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") configureTestScreen(screen);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(pianta::baseFont());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
