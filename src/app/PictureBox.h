#pragma once
// A picture box: shows an image scaled into its area (aspect ratio kept) and reports left-button
// presses to whoever set onLeftPress.

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>

namespace pianta {

class PictureBox : public QLabel {
public:
    explicit PictureBox(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

    std::function<void()> onLeftPress;

    // Shows image scaled to fit; a null image empties the box.
    void SetImage(const QPixmap& image) {
        image_ = image;
        Refresh();
    }
    const QPixmap& Image() const { return image_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onLeftPress) onLeftPress();
        QLabel::mousePressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        Refresh();
    }

private:
    void Refresh() {
        if (image_.isNull()) {
            clear();
            return;
        }
        setPixmap(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QPixmap image_;
};

} // namespace pianta
