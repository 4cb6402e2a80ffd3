#pragma once
// The poster preview: a left click on a row shows the release's poster in the preview window beside
// the main window, which then follows the main window.

#include "app/ProgramContext.h"

namespace pianta {

class PosterPreview {
public:
    // Connects the lists' left click.
    explicit PosterPreview(ProgramContext& program);

    // The main window moved: the open preview window goes beside it again.
    void FollowMainWindow();

private:
    ProgramContext& program_;
};

} // namespace pianta
