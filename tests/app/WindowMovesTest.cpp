// The preview window follows the main window's moves.

#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

namespace pianta::test {
namespace {

TEST(WindowMovesTest, AnOpenPreviewFollowsTheMainWindow) {
    ProgramHarness app;
    PreviewWindow* preview = app.ui().预览窗口;
    QWidget& main = app.program().Window();
    preview->Open();
    main.move(100, 70); // closer to the screen's left edge than one preview width: the preview goes right
    ASSERT_TRUE(WaitUntil([&] { return preview->pos().y() == 70; }));
    EXPECT_EQ(preview->pos().x(), 100 + main.frameGeometry().width());

    preview->Close();
    main.move(120, 90);
    Pump(std::chrono::milliseconds(50));
    EXPECT_EQ(preview->pos().y(), 70); // a closed preview stays where it was
}

} // namespace
} // namespace pianta::test
