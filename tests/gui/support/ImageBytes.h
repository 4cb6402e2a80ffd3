#pragma once
// Image files made by the tests: real ones of a given size and format, and JPEGs of markers only whose
// headers claim a size, a coding and a number of scans, as a hostile site's would.

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <string>

namespace pianta::test {

// A plain picture of width x height in format ("PNG", "JPG"); progressive: a progressive JPEG.
inline std::string encodedImage(int width, int height, const char* format, bool progressive = false) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

// A JPEG of markers only: a frame header claiming width x height (progressive or baseline, three
// components), then scans, each with a few bytes of entropy-coded data holding a stuffed FF and a
// restart marker, and the end of the image. No decoder makes a picture of it; its header is all it has.
inline std::string jpegClaiming(int width, int height, bool progressive, int scans) {
    std::string jpeg("\xFF\xD8", 2);
    auto segment = [&jpeg](unsigned char marker, const std::string& body) {
        const std::size_t length = body.size() + 2;
        jpeg += '\xFF';
        jpeg += static_cast<char>(marker);
        jpeg += static_cast<char>(length >> 8);
        jpeg += static_cast<char>(length & 0xFF);
        jpeg += body;
    };
    std::string frame;
    frame += '\x08'; // sample precision
    frame += static_cast<char>(height >> 8);
    frame += static_cast<char>(height & 0xFF);
    frame += static_cast<char>(width >> 8);
    frame += static_cast<char>(width & 0xFF);
    frame += '\x03';
    for (char component = 1; component <= 3; ++component)
        frame += std::string{component, '\x11', '\x00'};
    segment(progressive ? 0xC2 : 0xC0, frame);
    for (int scan = 0; scan < scans; ++scan) {
        segment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6));
        jpeg += std::string("\x12\xFF\x00\x34\xFF\xD0\x56", 7);
    }
    jpeg += std::string("\xFF\xD9", 2);
    return jpeg;
}

} // namespace pianta::test
