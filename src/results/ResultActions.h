#pragma once
// What the user does with a release: the context menu of the lists, the detail page, the torrent and
// magnet links, cloud play and its history.

#include "app/ProgramContext.h"

namespace pianta {

class ResultActions {
public:
    // Connects the lists' right click, the menu entries, the open-mode radio buttons and the history button.
    explicit ResultActions(ProgramContext& program);

private:
    ProgramContext& program_;
};

} // namespace pianta
