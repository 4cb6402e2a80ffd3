/*
 * Decodes poster bytes held in memory, refusing oversized input before the costly decoding starts.
 */
#include "results/PosterImage.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace pianta {

QImage DecodePoster(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kMaxPosterBytes) return {};
    // fromRawData makes no copy, so the caller's bytes must stay alive until this function
    // returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxPosterSide || size.height() > kMaxPosterSide) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

} // namespace pianta
