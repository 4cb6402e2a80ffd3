#pragma once
// What turns a poster's bytes into a picture at the size it is shown. The library downloads and keeps
// the bytes; the picture itself (a QImage in the program) is the window's business, so it travels in a
// QVariant the library never looks into. Tests decode to a stand-in of their own.

#include <QVariant>

#include <string>
#include <string_view>

namespace pianta {

struct DecodedPoster {
    QVariant picture;    // what the window shows; invalid when there is none
    const char* refusal; // why there is none (loadText::kPosterNotImage, kPosterTooLarge); null otherwise
};

class PosterDecoder {
  public:
    virtual ~PosterDecoder() = default;
    // The picture of bytes, fitted to the poster box, or why there is none. Called on the decoding
    // runner's thread, one poster at a time.
    virtual DecodedPoster decode(std::string_view bytes) const = 0;
};

} // namespace pianta
