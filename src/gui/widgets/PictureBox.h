#pragma once
// A picture box: shows an image scaled into its area (aspect ratio kept) on a dark ground, and says
// when the left button is pressed on it.

#include <QLabel>
#include <QPixmap>

namespace pianta {

class PictureBox : public QLabel {
    Q_OBJECT

  public:
    explicit PictureBox(QWidget* parent);

    // Shows image scaled to fit; a null image empties the box.
    void setImage(const QPixmap& image);
    const QPixmap& image() const { return image_; }

  signals:
    void pressed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    QPixmap image_;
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
