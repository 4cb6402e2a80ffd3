/*
 * Keeps the full image and a copy scaled to the widget; setting an image or resizing remakes the
 * copy, and painting only draws it. Left presses are emitted as a signal before the base class
 * handles the event.
 */
#include "gui/widgets/PictureBox.h"

#include "gui/widgets/Look.h"

#include <QMouseEvent>
#include <QPainter>

namespace pianta {

PictureBox::PictureBox(QSize designed, QSize least, QWidget* parent)
    : QWidget(parent), designed_(designed), least_(least) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PictureBox::setImage(const QPixmap& image) {
    image_ = image;
    refresh();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    QWidget::mousePressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect();
    if (!shown_.isNull()) {
        // The scaled copy counts device pixels while painting uses logical ones, so its size is
        // converted before centring.
        area = QRect(QPoint(0, 0), shown_.deviceIndependentSize().toSize());
        area.moveCenter(rect().center());
    }
    painter.fillRect(area, kDarkGrey);
    if (!shown_.isNull()) painter.drawPixmap(area.topLeft(), shown_);
}

void PictureBox::refresh() {
    // Scaling starts from image_, not the last copy, so repeated resizing loses no detail. A 300 x
    // 300 image in a 200 x 300 box at ratio 2 becomes 400 x 400 device pixels, drawn as 200 x 200.
    shown_ = image_.isNull()
                 ? QPixmap()
                 : image_.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown_.setDevicePixelRatio(devicePixelRatioF());
    update();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    QLabel::mousePressEvent(event);
}

} // namespace pianta
