// Where a window goes on screens of any size and place (within what a screen can be): a frame that
// fits the available area lands inside it, its top left corner always does, and it is never smaller
// than it may be.
#include "FuzzInput.h"

#include "core/rules/WindowPlacement.h"

#include <vector>

using namespace pianta;
using fuzz::require;

namespace {

// No screen is larger or further out (the store reads no frame past this either).
constexpr int kLargest = 1 << 20;

int coordinate(fuzz::FuzzInput& input) {
    return static_cast<int>(input.take<std::uint32_t>() % (2 * kLargest + 1)) - kLargest;
}
// Windows and screens have an area: at least a pixel each way.
int length(fuzz::FuzzInput& input) {
    return 1 + static_cast<int>(input.take<std::uint32_t>() % kLargest);
}
QRect rect(fuzz::FuzzInput& input) {
    // One after the other: the order arguments are read in is the compiler's.
    const int x = coordinate(input);
    const int y = coordinate(input);
    const int width = length(input);
    const int height = length(input);
    return QRect(x, y, width, height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const QRect frame = rect(input);
    const int leastWidth = length(input) % 2000;
    const int leastHeight = length(input) % 2000;
    const QSize least(leastWidth, leastHeight);
    std::vector<QRect> screens;
    for (int count = input.take<std::uint8_t>() % 4; count > 0; --count)
        screens.push_back(rect(input));

    for (const QRect& available : screens) {
        const QRect fitted = fitFrame(frame, least, available);
        require(fitted.width() >= least.width() && fitted.height() >= least.height());
        const bool fits = least.width() <= available.width() && least.height() <= available.height();
        if (fits && !available.isEmpty()) require(available.contains(fitted));
        // The title bar stays on the area even when the least size does not fit.
        if (!available.isEmpty()) require(available.contains(fitted.topLeft()));
        const QRect centred = centreFrame(frame, least, available);
        require(centred.size() == fitted.size());
    }
    const QRect restored = restoredFrame(frame, least, screens);
    if (screens.empty()) require(restored == frame);
    return 0;
}
