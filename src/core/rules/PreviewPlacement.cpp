#include "core/rules/PreviewPlacement.h"

namespace pianta {

int placePreview(int screenWidth, int mainLeft, int mainWidth, int previewLeft, int previewWidth) {
    if (screenWidth - mainWidth - previewWidth > 0) previewLeft = mainLeft - previewWidth;
    if (mainLeft < previewWidth) previewLeft = mainLeft + mainWidth;
    return previewLeft;
}

} // namespace pianta
