#pragma once
// A picture box: shows an image scaled into its area (aspect ratio kept, centred) on a dark ground, and
// says when the left button is pressed on it. The dark ground lies behind the picture only; an empty box
// is dark all over. It asks a layout for its designed size, takes less down to a least size where there
// is less room, and never asks for the size of the picture it shows.

#include <QLabel>
#include <QPixmap>

namespace pianta {

class PictureBox : public QWidget {
    Q_OBJECT

  public:
    PictureBox(QSize designed, QSize least, QWidget* parent);

    // Shows image scaled to fit; a null image empties the box.
    void setImage(const QPixmap& image);
    const QPixmap& image() const { return image_; }

    QSize sizeHint() const override { return designed_; }
    QSize minimumSizeHint() const override { return least_; }

  signals:
    void pressed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    QSize designed_;
    QSize least_;
    QPixmap image_;
    QPixmap shown_; // image_ scaled to the box
};

// A label that says when the left button is pressed on it (the site's name on the "说明" tab).
class ClickableLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void pressed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace pianta
