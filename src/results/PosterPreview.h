#pragma once
// The poster preview: with preview mode on, a left click on a row shows the release's poster in the
// preview window beside the main window, which then follows the main window.

#include "app/ProgramContext.h"

namespace pianta {

class PosterPreview {
public:
    // Connects the lists' left click.
    explicit PosterPreview(ProgramContext& program);

    // A left click on a row of list (the default or the normal list).
    void ShowPreview(QTreeWidget* list);
    // The main window moved: the open preview window goes beside it again.
    void FollowMainWindow();

private:
    // Moves the preview window level with the main window and beside it, from startLeft.
    void PlaceBesideMainWindow(int startLeft);

    ProgramContext& program_;
};

} // namespace pianta
