// Whether small text is drawn whole by the font engine the Windows package runs with: run from the
// unpacked package's folder (so that its qt.conf and fonts are the program's), on the windows platform,
// at the screen's resolution. Draws the base font's text that lost strokes and hyphens with Windows'
// GDI engine and the shipped font at 96 dpi ("100-255" showed as "100 255", 电 as 中), and fails when
// a hyphen leaves no ink or 电 is drawn as 中. windows-try.sh runs it at 96 and 144 dpi.

#include "gui/widgets/Look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cstdio>

namespace {

// The text as the program draws it: the base font, black on white, at the screen's scale.
QImage drawn(const QFont& font, const QString& text, qreal scale) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(4, 2 + metrics.ascent()), text);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pianta::ensureCjkFont(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          QLatin1String(pianta::kBundledCjkFontFile));
    const QFont font = pianta::baseFont();
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    std::printf("text ink: %s %.1f pt, %.0f dpi, scale %.2f\n", qPrintable(QFontInfo(font).family()),
                font.pointSizeF(), QGuiApplication::primaryScreen()->logicalDotsPerInch(), scale);
    int faults = 0;
    // A hyphen in the text must leave ink where a space leaves none.
    for (const char* sample : {"100-255", "2019 -蓝光", "透明度(100-255)"}) {
        const QString text = QString::fromUtf8(sample);
        QString spaced = text;
        spaced.replace(QLatin1Char('-'), QLatin1Char(' '));
        const bool inked = drawn(font, text, scale) != drawn(font, spaced, scale);
        std::printf("  \"%s\": the hyphen %s\n", sample, inked ? "shows" : "is missing");
        faults += !inked;
    }
    const bool distinct =
        drawn(font, QStringLiteral("电"), scale) != drawn(font, QStringLiteral("中"), scale);
    std::printf("  电 and 中 are %s\n", distinct ? "told apart" : "drawn alike");
    faults += !distinct;
    return faults == 0 ? 0 : 1;
}
