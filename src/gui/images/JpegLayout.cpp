#include "gui/images/JpegLayout.h"

#include <cstddef>

namespace pianta {
namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kFirstRestart = 0xD0;
constexpr unsigned char kLastRestart = 0xD7;
constexpr unsigned char kTemporary = 0x01;

unsigned char at(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

int bigEndian16(std::string_view bytes, std::size_t i) {
    return (at(bytes, i) << 8) | at(bytes, i + 1);
}

// Start-of-frame markers: C0 to CF but DHT (C4), JPG (C8) and DAC (CC).
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Progressive frames: C2 (Huffman), C6 (differential), CA and CE (arithmetic).
bool isProgressiveFrame(unsigned char marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

bool isStandalone(unsigned char marker) {
    return marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart);
}

// The offset of the first marker after a scan's entropy-coded data starting at i: an FF byte followed
// by neither a stuffed zero nor a restart marker.
std::size_t afterEntropyData(std::string_view bytes, std::size_t i) {
    for (; i + 1 < bytes.size(); ++i) {
        if (at(bytes, i) != kMarker) continue;
        const unsigned char next = at(bytes, i + 1);
        if (next != 0x00 && next != kMarker && !isStandalone(next)) return i;
    }
    return bytes.size();
}

} // namespace

JpegLayout readJpegLayout(std::string_view bytes) {
    JpegLayout layout;
    if (bytes.size() < 4 || at(bytes, 0) != kMarker || at(bytes, 1) != kStartOfImage) return layout;
    layout.isJpeg = true;
    std::size_t i = 2;
    while (i + 1 < bytes.size()) {
        if (at(bytes, i) != kMarker) {
            ++i; // garbage between segments: a decoder skips it too
            continue;
        }
        const unsigned char marker = at(bytes, i + 1);
        if (marker == kMarker) { // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == kEndOfImage) break;
        if (isStandalone(marker)) continue;
        if (i + 2 > bytes.size()) break;
        const std::size_t length = static_cast<std::size_t>(bigEndian16(bytes, i));
        if (length < 2 || i + length > bytes.size()) break;
        if (isStartOfFrame(marker) && length >= 8) {
            layout.progressive = isProgressiveFrame(marker);
            layout.height = bigEndian16(bytes, i + 3);
            layout.width = bigEndian16(bytes, i + 5);
        }
        i += length;
        if (marker == kStartOfScan) {
            ++layout.scans;
            i = afterEntropyData(bytes, i);
        }
    }
    return layout;
}

bool jpegWithinBudget(const JpegLayout& layout) {
    if (layout.scans > kMaxJpegScans) return false;
    const bool buffered = layout.progressive || layout.scans > 1;
    return !buffered || std::int64_t(layout.width) * layout.height <= kMaxBufferedJpegPixels;
}

} // namespace pianta
