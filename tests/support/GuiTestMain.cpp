// main() of the tests that drive windows: a QApplication (headless under QT_QPA_PLATFORM=offscreen)
// around GoogleTest.

#include "results/ListLayout.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setFont(pianta::BaseFont());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
