#pragma once
// The window behaviours: transparency, screen-edge auto-hide and the list text colour. Connects the
// option checkboxes "透明" and "换色" and the edge timer, and offers the loaders and start-up workers.

#include "app/ProgramContext.h"
#include "app/WorkerPool.h"

namespace pianta {

class WindowBehaviours {
  public:
    explicit WindowBehaviours(ProgramContext& program);

    void LoadTransparency();
    void LoadEdgeHide();
    void LoadColourChangeMode();

    // Start-up workers: read the setting off the UI thread, apply it on the UI thread.
    WorkerPool::Job EdgeHideWorker();
    WorkerPool::Job TransparencyWorker();
    WorkerPool::Job ColourChangeWorker();

  private:
    ProgramContext& program_;
};

} // namespace pianta
