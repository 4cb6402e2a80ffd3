#include "results/PosterPreview.h"

namespace pianta {

PosterPreview::PosterPreview(ProgramContext& program) : program_(program) {}

void PosterPreview::FollowMainWindow() {}

} // namespace pianta
