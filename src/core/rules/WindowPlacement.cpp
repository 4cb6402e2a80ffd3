/*
 * Places a window's frame on a screen by rectangle arithmetic and turns the saved place into one
 * line of text and back. centreFrame and restoredFrame both end in fitFrame, which settles the
 * size first and then shifts each axis by itself through into(). The text reader takes five whole
 * numbers with one blank between them and refuses anything else, so a damaged record gives nullopt
 * and no odd rectangle.
 */
#include "core/rules/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace pianta {
namespace {

// The start of a span of length size moved into [start, start + room): the least move, and the start
// of the room where the span is longer than the room.
int into(int position, int size, int start, int room) {
    // The max comes last so that the start wins. In a room of 1000 from 0, a span of 300 at 900
    // moves to 700; one of 1200 gives -200 and then 0.
    return std::max(start, std::min(position, start + room - size));
}

} // namespace

QRect fitFrame(QRect frame, QSize least, QRect available) {
    // least is applied after the available size and so wins where the two conflict.
    const QSize size = frame.size().boundedTo(available.size()).expandedTo(least);
    return {into(frame.x(), size.width(), available.x(), available.width()),
            into(frame.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}

QRect centreFrame(QRect frame, QSize least, QRect available) {
    QRect centred = fitFrame(frame, least, available);
    // Centring a frame larger than the area puts its top left corner outside; the second fit
    // brings it back.
    centred.moveCenter(available.center());
    return fitFrame(centred, least, available);
}

QRect restoredFrame(QRect frame, QSize least, std::span<const QRect> available) {
    if (available.empty()) return frame;
    const QRect* best = nullptr;
    std::int64_t bestOverlap = 0;
    for (const QRect& area : available) {
        const QRect overlap = area.intersected(frame);
        const std::int64_t size = overlap.isEmpty() ? 0 : std::int64_t{overlap.width()} * overlap.height();
        // Starting from 0 with a strict comparison leaves out areas the frame does not touch, and
        // on equal overlaps the earlier area stays.
        if (size > bestOverlap) {
            best = &area;
            bestOverlap = size;
        }
    }
    if (!best) return centreFrame(frame, least, available.front());
    return fitFrame(frame, least, *best);
}

namespace {

// No screen is larger: a record with more is not ours.
constexpr int kLargestCoordinate = 1 << 20;

} // namespace

std::string savedFrameText(const SavedFrame& saved) {
    return std::to_string(saved.place.x()) + ' ' + std::to_string(saved.place.y()) + ' ' +
           std::to_string(saved.place.width()) + ' ' + std::to_string(saved.place.height()) + ' ' +
           (saved.maximised ? '1' : '0');
}

std::optional<SavedFrame> savedFrameFrom(std::string_view text) {
    int values[5] = {};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            if (at == end || *at != ' ') return std::nullopt;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, values[i]);
        // The bound also keeps position plus size well within int.
        if (error != std::errc() || values[i] < -kLargestCoordinate || values[i] > kLargestCoordinate)
            return std::nullopt;
        at = next;
    }
    if (at != end || values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1))
        return std::nullopt;
    return SavedFrame{QRect(values[0], values[1], values[2], values[3]), values[4] == 1};
}

} // namespace pianta
