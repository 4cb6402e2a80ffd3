#include "core/rules/PreviewPlacement.h"

#include <algorithm>

namespace pianta {

int placePreview(int screenWidth, int mainLeft, int mainWidth, int previewLeft, int previewWidth) {
    if (screenWidth - mainWidth - previewWidth > 0) previewLeft = mainLeft - previewWidth;
    if (mainLeft < previewWidth) previewLeft = mainLeft + mainWidth;
    if (screenWidth >= previewWidth) previewLeft = std::clamp(previewLeft, 0, screenWidth - previewWidth);
    return previewLeft;
}

} // namespace pianta
