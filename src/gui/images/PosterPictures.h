#pragma once
// Posters decoded for the preview: their bytes to a QImage fitted into the poster box, within the bounds
// of ImageDecoding.h. The poster loader (browse/details) carries the image in a QVariant.

#include "browse/details/PosterDecoder.h"

#include <QImage>
#include <QSize>

namespace pianta {

class PosterPictures : public PosterDecoder {
  public:
    explicit PosterPictures(QSize box) : box_(box) {}

    DecodedPoster decode(std::string_view bytes) const override;

    // The image a poster's picture carries; null when it carries none.
    static QImage imageOf(const QVariant& picture) { return picture.value<QImage>(); }

  private:
    QSize box_;
};

} // namespace pianta
