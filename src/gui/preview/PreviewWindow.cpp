#include "gui/preview/PreviewWindow.h"

#include "core/rules/PreviewPlacement.h"
#include "gui/ControlNames.h"
#include "gui/widgets/Artwork.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace pianta {
namespace {

// Where the window first appears, before it goes beside the main window.
constexpr QPoint kInitialPosition(50, 50);

} // namespace

PreviewWindow::PreviewWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName(QString::fromUtf8(names::kPreviewWindow));
    setWindowIcon(programIcon());
    move(kInitialPosition);
    // A picture of the size the program gives it: the window neither grows nor offers to.
    setFixedSize(kClientSize);
    // The keyboard stays with the list: Space, the arrows, F5 and Ctrl+F keep reaching it, and a second
    // Space hides the poster. The window is neither activated when it shows nor when it is clicked.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    caption_ = new QLabel(this);
    caption_->setObjectName(QString::fromUtf8(names::kPreviewCaption));
    caption_->setAlignment(Qt::AlignCenter);
    // A long name is cut at the panel's edge; the whole of it is in the tip.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    caption_->hide();
    picture_ = new QLabel(this);
    picture_->setObjectName(QString::fromUtf8(names::kPreviewPicture));
    picture_->setAccessibleName(QStringLiteral("海报"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPictureArea.left(), kPictureArea.top(),
                               kClientSize.width() - kPictureArea.right() - 1,
                               kClientSize.height() - kPictureArea.bottom() - 1);
    layout->addWidget(caption_);
    layout->addWidget(picture_, 1);
}

void PreviewWindow::becomePanelOf(QWidget* parent) {
    setParent(parent, Qt::Widget);
    hide();
    setMinimumSize(kClientSize.width(), 0);
    setMaximumSize(kClientSize.width(), QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    caption_->show();
}

void PreviewWindow::open(const QString& caption) {
    open_ = true;
    setWindowTitle(caption);
    caption_->setText(caption);
    caption_->setToolTip(caption);
    if (isHidden()) emit showing();
    show();
}

void PreviewWindow::closePreview() {
    if (!open_) return;
    open_ = false;
    hide();
    poster_ = QImage();
    picture_->clear();
    setWindowTitle(QString());
    caption_->clear();
}

void PreviewWindow::setPoster(const QImage& poster) {
    poster_ = poster;
    showPoster();
}

void PreviewWindow::showPoster() {
    if (poster_.isNull()) return picture_->clear();
    const QSize room = picture_->size();
    // Posters come fitted to the full-size box; a shrunk window shows them shrunk as well.
    const QImage shown = poster_.width() > room.width() || poster_.height() > room.height()
                             ? poster_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : poster_;
    picture_->setPixmap(QPixmap::fromImage(shown));
}

void PreviewWindow::placeBeside(const QWidget& main, QRect listArea) {
    const QScreen* screen = main.screen();
    if (!screen) return;
    const QRect mainFrame = main.frameGeometry();
    // Both windows get the same frame from the window manager. A window just shown may not have had its
    // frame yet, so the preview's own frame is taken to be the main window's.
    const QMargins frame(main.geometry().left() - mainFrame.left(), main.geometry().top() - mainFrame.top(),
                         mainFrame.right() - main.geometry().right(),
                         mainFrame.bottom() - main.geometry().bottom());
    const QRect list(main.mapToGlobal(listArea.topLeft()), listArea.size());
    const PreviewPlace place = placePreview(screen->availableGeometry(), mainFrame, list, kClientSize, frame);
    setFixedSize(place.client);
    setGeometry(QRect(place.frame.topLeft() + QPoint(frame.left(), frame.top()), place.client));
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    showPoster();
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    closePreview();
    event->accept();
}

} // namespace pianta
