/*
 * Wraps decodeImageToFit() for the poster loader: a decoded picture travels in a QVariant beside a
 * null text, a refused one as an empty QVariant beside the text for its reason.
 */
#include "gui/images/PosterPictures.h"

#include "browse/LoadTexts.h"
#include "core/store/StoreLimits.h"
#include "gui/images/ImageDecoding.h"

namespace pianta {

// What the poster cache keeps is what the decoder takes.
static_assert(StoreLimits{}.largestPoster == kMaxImageBytes);

DecodedPoster PosterPictures::decode(std::string_view bytes) const {
    ImageRefusal refusal = ImageRefusal::None;
    QImage image = decodeImageToFit(bytes, box_, &refusal);
    // Any reason but TooLarge gets the not-an-image text.
    if (image.isNull())
        return {{},
                refusal == ImageRefusal::TooLarge ? loadText::kPosterTooLarge : loadText::kPosterNotImage};
    return {QVariant::fromValue(std::move(image)), nullptr};
}

} // namespace pianta
