#pragma once
// The poster preview window "预览窗口": a window of its own beside the main window, with one picture
// box showing a release's poster under the release's name. "Open" means shown by the program and not
// closed since; an open window stays open while it is hidden together with the main window.

#include <QImage>
#include <QWidget>

class QLabel;

namespace pianta {

class PreviewWindow : public QWidget {
    Q_OBJECT

  public:
    // The client area; with a usual frame the window measures 308 x 458.
    static constexpr QSize kClientSize{304, 428};
    // The picture box: posters are fitted into it.
    static constexpr QRect kPictureArea{1, 2, 300, 425};

    PreviewWindow();

    bool isOpen() const { return open_; }
    // Shows the window with caption (an open window is reused, where it is).
    void open(const QString& caption);
    // Hides the window and empties it; the next opening starts empty.
    void closePreview();
    void setPoster(const QImage& poster);

    // Goes level with main's frame and beside it: against its left side where the screen is wide
    // enough for both, against its right side where main is closer to the screen's left edge than one
    // preview width; otherwise from startLeft.
    void placeBeside(const QWidget& main, int startLeft);

  signals:
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLabel* picture_ = nullptr;
    bool open_ = false;
};

} // namespace pianta
