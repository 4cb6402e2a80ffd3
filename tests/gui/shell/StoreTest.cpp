// The program's store as the window meets it: a database it cannot use costs the user nothing but a
// sentence in the status bar, told once (how such sentences take turns is in StatusBarTest).

#include "support/ProgramHarness.h"

#include "core/config/DataLocation.h"
#include "gui/ControlNames.h"
#include "gui/browse/StatusBar.h"
#include "gui/shell/MainWindow.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pianta::test {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StoreWindowTest, ADamagedDatabaseIsMovedAsideAndTheUserToldOnce) {
    const std::string garbage(4096, 'x');
    ProgramHarness::Options remembering;
    remembering.store = true;
    ProgramHarness app(remembering, [&](const std::filesystem::path& dir) {
        writeConfig(dir, savedConfigLines());
        std::ofstream(dir / kStoreFileName, std::ios::binary) << garbage;
    });
    StatusBar& bar = app.window().statusBar();
    ASSERT_EVENTUALLY(!bar.problem().isEmpty());
    EXPECT_TRUE(bar.problem().startsWith(QStringLiteral("浏览记录文件已损坏，已改名为 pianta.db-damaged-")))
        << bar.problem().toStdString();
    EXPECT_TRUE(app.find<QLabel>(names::kStatusProblem)->isVisible());
    EXPECT_FALSE(app.find<QLabel>(names::statusPane(9).toUtf8().constData())->isVisible());

    // The damaged file is kept as it was, beside a fresh database.
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(app.dir())) {
        if (!entry.path().filename().string().starts_with("pianta.db-damaged-")) continue;
        ++movedAside;
        EXPECT_EQ(readFile(entry.path()), garbage);
    }
    EXPECT_EQ(movedAside, 1);
    EXPECT_TRUE(std::filesystem::exists(app.dir() / kStoreFileName));
    EXPECT_TRUE(app.waitForStartup());

    // A second run finds the fresh database and has nothing to tell.
    app.endProgram();
    ProgramHarness again(remembering, [&](const std::filesystem::path& dir) {
        for (const auto& entry : std::filesystem::directory_iterator(app.dir()))
            std::filesystem::copy(entry.path(), dir / entry.path().filename(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
    });
    EXPECT_TRUE(again.waitForStartup());
    QTest::qWait(200);
    EXPECT_TRUE(again.window().statusBar().problem().isEmpty())
        << again.window().statusBar().problem().toStdString();
}

} // namespace
} // namespace pianta::test
