#include "gui/widgets/PictureBox.h"

#include "gui/widgets/Look.h"

#include <QMouseEvent>

namespace pianta {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    fillDark(this);
}

void PictureBox::setImage(const QPixmap& image) {
    image_ = image;
    refresh();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    QLabel::mousePressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

void PictureBox::refresh() {
    if (image_.isNull()) {
        clear();
        return;
    }
    setPixmap(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    QLabel::mousePressEvent(event);
}

} // namespace pianta
