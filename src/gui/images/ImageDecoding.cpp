#include "gui/images/ImageDecoding.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageIOHandler>
#include <QImageReader>

namespace pianta {

QImage decodeImageToFit(std::string_view bytes, QSize box) {
    if (bytes.empty() || bytes.size() > kMaxImageBytes || box.isEmpty()) return {};
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        return {};
    const bool scalesWhileDecoding = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (!scalesWhileDecoding && qint64(size.width()) * size.height() > kMaxWholeDecodePixels) return {};
    const QSize fitted = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    reader.setScaledSize(fitted);
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

} // namespace pianta
