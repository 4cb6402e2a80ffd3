// Peak memory of turning a large downloaded image into the preview's and the logo's pictures: the rise
// of the resident set above the start of each decoding (VmHWM reset through /proc/self/clear_refs,
// Linux), and its time. The images are 5790 x 5790, as large as a site's poster has been seen, in PNG and
// in JPEG, and a progressive JPEG of 10000 x 6000, as a hostile site serves.
//   image_memory

#include "gui/images/ImageDecoding.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace pianta;

constexpr int kSide = 5790;
const QSize kPreviewBox(300, 425);
const QSize kLogoBox(408, 192);

long statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

// A picture that compresses as a poster does: broad areas of colour with some detail.
QByteArray encoded(const char* format, QSize size = {kSide, kSide}, bool progressive = false) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 60, 90));
    QPainter painter(&image);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(i * 140, i * 130, 900, 600, QColor(30 + i * 5, 200 - i * 3, 120 + i * 2));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

void measure(const char* format, const QByteArray& bytes, const char* box, QSize size) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    const QImage picture =
        decodeImageToFit(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), size);
    const qint64 took = clock.elapsed();
    const long peak = statusKiB("VmHWM");
    std::printf("%-4s %7.1f KiB into the %-7s box: %s, peak rise %6.1f MiB, %lld ms\n", format,
                bytes.size() / 1024.0, box,
                picture.isNull()
                    ? "refused"
                    : qPrintable(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height())),
                static_cast<double>(peak - before) / 1024.0, static_cast<long long>(took));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const char* format : {"PNG", "JPG"}) {
        const QByteArray bytes = encoded(format);
        measure(format, bytes, "preview", kPreviewBox);
        measure(format, bytes, "logo", kLogoBox);
    }
    const QByteArray progressive = encoded("JPG", QSize(10000, 6000), true);
    measure("PJPG", progressive, "preview", kPreviewBox);
    return 0;
}
