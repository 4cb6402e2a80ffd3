/*
 * Checks run from cheapest to dearest: byte count, JPEG markers, the size in the header, then the
 * one real decode in read(). Each failure leaves through refuse(), which records the reason if
 * asked and yields a null image, so a caller can tell failure by isNull() alone.
 */
#include "gui/images/ImageDecoding.h"

#include "gui/images/JpegLayout.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageIOHandler>
#include <QImageReader>

namespace pianta {
namespace {

QImage refuse(ImageRefusal why, ImageRefusal* refusal) {
    if (refusal) *refusal = why;
    return {};
}

} // namespace

QImage decodeImageToFit(std::string_view bytes, QSize box, ImageRefusal* refusal) {
    if (refusal) *refusal = ImageRefusal::None;
    if (bytes.empty() || box.isEmpty()) return refuse(ImageRefusal::NotImage, refusal);
    if (bytes.size() > kMaxImageBytes) return refuse(ImageRefusal::TooLarge, refusal);
    // A JPEG's cost depends on its coding and scans, which the reader does not tell.
    if (const JpegLayout jpeg = readJpegLayout(bytes); jpeg.isJpeg && !jpegWithinBudget(jpeg))
        return refuse(ImageRefusal::TooLarge, refusal);
    // Wraps the caller's bytes without copying them, so they must stay alive until read() is done.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeAllocationLimitMiB);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return refuse(ImageRefusal::NotImage, refusal);
    if (size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        return refuse(ImageRefusal::TooLarge, refusal);
    const bool scalesWhileDecoding = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (!scalesWhileDecoding && qint64(size.width()) * size.height() > kMaxWholeDecodePixels)
        return refuse(ImageRefusal::TooLarge, refusal);
    // Small pictures are enlarged to the box too. A thin side can round down to zero: 10000 x 10
    // in a 300 x 425 box gives 300 x 0, raised here to 300 x 1.
    const QSize fitted = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    QImage image;
    if (!reader.read(&image)) return refuse(ImageRefusal::NotImage, refusal);
    return image;
}

} // namespace pianta
