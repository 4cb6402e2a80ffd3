/*
 * Paints the icons with QPainter on transparent pixmaps. The film icon is laid out in fractions of
 * its side, so one function serves all sizes of the program icon; the small images use fixed
 * coordinates that fit the size given to blank(), and changing that size means changing the
 * coordinates. Each call paints anew and keeps nothing. QPixmap needs the application object, so
 * none of this may run before it exists.
 */
#include "gui/widgets/Artwork.h"

#include <QPainter>
#include <QPainterPath>

namespace pianta {
namespace {

constexpr QColor kTeal(24, 128, 120);
constexpr QColor kDark(40, 40, 40);

// A new QPixmap holds undefined pixels; without the fill they would show around the drawn shapes.
QPixmap blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap filmIcon(int size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.12, s * 0.88, s * 0.76), s * 0.12, s * 0.12);
    // Sprocket holes along both edges.
    p.setBrush(QColor(230, 240, 238));
    for (int i = 0; i < 4; ++i) {
        // Left edges at 0.16, 0.36, 0.56 and 0.76 of the side. The last hole ends at 0.85, inside
        // the frame's right edge at 0.94.
        const qreal x = s * (0.16 + i * 0.2);
        p.drawRect(QRectF(x, s * 0.17, s * 0.09, s * 0.07));
        p.drawRect(QRectF(x, s * 0.76, s * 0.09, s * 0.07));
    }
    // Play mark.
    QPainterPath play;
    play.moveTo(s * 0.40, s * 0.33);
    play.lineTo(s * 0.68, s * 0.50);
    play.lineTo(s * 0.40, s * 0.67);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);
    return pixmap;
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    // Each size is painted on its own, so that QIcon can pick a close match instead of scaling one
    // picture.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(filmIcon(size));
    return icon;
}

QPixmap helpIcon() {
    QPixmap pixmap = blank(32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 250, 250), 2));
    p.setBrush(QColor(52, 120, 200));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QPainterPath hook;
    // The hook of a question mark: over the top to the right, then back down to (16, 20). The dot
    // below is centred on the same x, 14.3 + 3.4 / 2 = 16.
    hook.moveTo(11.5, 12.5);
    hook.cubicTo(11.5, 6.5, 21, 6.5, 21, 12);
    hook.cubicTo(21, 15.5, 16, 16, 16, 20);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14.3, 22.5, 3.4, 3.4));
    return pixmap;
}

QPixmap closeImage(bool hot) {
    QPixmap pixmap = blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hot ? QColor(200, 50, 50) : QColor(120, 120, 120));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    return pixmap;
}

QIcon closeIcon() {
    QIcon icon(closeImage(false));
    icon.addPixmap(closeImage(true), QIcon::Active);
    return icon;
}

QPixmap searchImage() {
    QPixmap pixmap = blank(16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kDark, 2));
    // No brush is set, so the lens stays a see-through ring.
    p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    p.setPen(QPen(kDark, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return pixmap;
}

QPixmap settingsImage() {
    QPixmap pixmap = blank(18);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 200));
    for (int tooth = 0; tooth < 8; ++tooth) {
        // The origin was moved to the middle, so turning eight times by 45 degrees goes once
        // round. A tooth reaches from 8.5 to 4.5 out from the centre; the disc of radius 6 is
        // drawn afterwards and covers the inner ends.
        p.drawRect(QRectF(-1.6, -8.5, 3.2, 4));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 6, 6);
    p.setBrush(kTeal);
    p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
    return pixmap;
}

} // namespace pianta
