#pragma once
// The poster preview window "预览窗口": a window of its own beside the main window, with one picture
// box showing a release's poster under the release's name. "Open" means shown by the program and not
// closed since; an open window stays open while it is hidden together with the main window. Where the
// screen leaves too little room beside the main window, the program shrinks it (the poster with it).
// Where the window system places every window itself (a native Wayland session), it is a panel of the
// main window instead, beside the lists, with the release's name above the poster.

#include <QImage>
#include <QWidget>

class QLabel;

namespace pianta {

class PreviewWindow : public QWidget {
    Q_OBJECT

  public:
    // The client area at full size; with a usual frame the window measures 308 x 458.
    static constexpr QSize kClientSize{304, 428};
    // The picture box at full size: posters are fitted into it.
    static constexpr QRect kPictureArea{1, 2, 300, 425};

    PreviewWindow();

    bool isOpen() const { return open_; }
    // Shows the window with caption (an open window is reused, where it is).
    void open(const QString& caption);
    // Hides the window and empties it; the next opening starts empty.
    void closePreview();
    void setPoster(const QImage& poster);

    // Goes beside main's frame where the screen has room, never over main's controls (listArea, the
    // part of main it may cover where there is no room beside it, in main's coordinates).
    void placeBeside(const QWidget& main, QRect listArea);
    // Becomes a panel of parent, which lays it out, instead of a window of its own: as wide as the
    // window would be, its poster shrunk to the height it is given.
    void becomePanelOf(QWidget* parent);

  signals:
    // open() is about to show the window (or the panel), hidden until now.
    void showing();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showPoster();

    QLabel* caption_ = nullptr; // the release's name, on a panel
    QLabel* picture_ = nullptr;
    QImage poster_;
    bool open_ = false;
};

} // namespace pianta
