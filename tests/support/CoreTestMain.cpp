// main() of the core tests that need an event loop (timers, results delivered to the UI thread): a
// QCoreApplication around GoogleTest, without any window system.

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
