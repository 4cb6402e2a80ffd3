#include "gui/preview/PreviewWindow.h"

#include "core/rules/PreviewPlacement.h"
#include "gui/ControlNames.h"
#include "gui/widgets/Artwork.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace pianta {
namespace {

// Where the window first appears, before it goes beside the main window.
constexpr QPoint kInitialPosition(50, 50);

} // namespace

PreviewWindow::PreviewWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QString::fromUtf8(names::kPreviewWindow));
    setWindowIcon(programIcon());
    setGeometry(QRect(kInitialPosition, kClientSize));
    // A picture of fixed size: the window neither grows nor offers to.
    setFixedSize(kClientSize);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    picture_ = new QLabel(this);
    picture_->setObjectName(QString::fromUtf8(names::kPreviewPicture));
    picture_->setGeometry(kPictureArea);
    picture_->setAlignment(Qt::AlignCenter);
}

void PreviewWindow::open(const QString& caption) {
    open_ = true;
    setWindowTitle(caption);
    show();
}

void PreviewWindow::closePreview() {
    if (!open_) return;
    open_ = false;
    hide();
    picture_->clear();
    setWindowTitle(QString());
    emit closed();
}

void PreviewWindow::setPoster(const QImage& poster) {
    picture_->setPixmap(poster.isNull() ? QPixmap() : QPixmap::fromImage(poster));
}

void PreviewWindow::placeBeside(const QWidget& main, int startLeft) {
    const QRect mainFrame = main.frameGeometry();
    const QScreen* screen = main.screen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    // Both windows get the same frame from the window manager. A window just shown may not have had its
    // frame yet, so the preview's own frame is taken to be the main window's: its frame goes level with
    // and beside the main window's however soon after showing it is placed.
    const QMargins frame(main.geometry().left() - mainFrame.left(), main.geometry().top() - mainFrame.top(),
                         mainFrame.right() - main.geometry().right(),
                         mainFrame.bottom() - main.geometry().bottom());
    const int frameWidth = width() + frame.left() + frame.right();
    const int left = placePreview(screenWidth, mainFrame.left(), mainFrame.width(), startLeft, frameWidth);
    setGeometry(QRect(QPoint(left + frame.left(), mainFrame.top() + frame.top()), size()));
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    closePreview();
    event->accept();
}

} // namespace pianta
