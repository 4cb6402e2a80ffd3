#pragma once
// The poster preview window: a top-level window beside the main window with one picture box.
// "Open" means the user or the program opened it and it was not closed since; it stays open while it
// is hidden together with the main window.

#include <QCloseEvent>
#include <QLabel>
#include <QWidget>

namespace pianta {

class PreviewWindow : public QWidget {
public:
    // The client area; with a usual frame the window measures 308 x 458 (the main window's frame is
    // 4 pixels wider and 30 taller than its client area).
    static constexpr int kWidth = 304;
    static constexpr int kHeight = 428;
    static constexpr int kPictureWidth = 300;
    static constexpr int kPictureHeight = 425;

    PreviewWindow() : QWidget(nullptr, Qt::Window) {
        setObjectName(QStringLiteral("预览窗口"));
        setWindowTitle(QString());
        setGeometry(50, 50, kWidth, kHeight);
        picture_ = new QLabel(this);
        picture_->setObjectName(QStringLiteral("图片框_预览"));
        picture_->setGeometry(1, 2, kPictureWidth, kPictureHeight);
        picture_->setAlignment(Qt::AlignCenter);
    }

    QLabel* Picture() const { return picture_; }
    bool IsOpen() const { return open_; }

    // Opens (shows) the window; an open window is reused as it is.
    void Open() {
        open_ = true;
        show();
    }
    // Closes the window; the next Open starts empty.
    void Close() {
        if (!open_) return;
        open_ = false;
        hide();
        picture_->clear();
        setWindowTitle(QString());
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        Close();
        event->accept();
    }

private:
    QLabel* picture_ = nullptr;
    bool open_ = false;
};

} // namespace pianta
