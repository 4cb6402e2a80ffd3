#include "results/PosterPreview.h"

#include "results/PreviewPlacement.h"

#include <QScreen>

namespace pianta {

PosterPreview::PosterPreview(ProgramContext& program) : program_(program) {}

void PosterPreview::FollowMainWindow() {
    PreviewWindow* preview = program_.ui.预览窗口;
    QWidget* main = program_.ui.主窗口;
    if (!preview->IsOpen()) return;
    const QRect mainFrame = main->frameGeometry();
    const QScreen* screen = main->screen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    const int left = PlacePreview(screenWidth, mainFrame.left(), mainFrame.width(), mainFrame.left(),
                                  preview->frameGeometry().width());
    preview->move(left, mainFrame.top());
}

} // namespace pianta
