#include "window/WindowBehaviours.h"

namespace pianta {

WindowBehaviours::WindowBehaviours(ProgramContext& program) : program_(program) {}

void WindowBehaviours::LoadTransparency() {}
void WindowBehaviours::LoadEdgeHide() {}
void WindowBehaviours::LoadColourChangeMode() {}

WorkerPool::Job WindowBehaviours::EdgeHideWorker() { return [](std::stop_token) {}; }
WorkerPool::Job WindowBehaviours::TransparencyWorker() { return [](std::stop_token) {}; }
WorkerPool::Job WindowBehaviours::ColourChangeWorker() { return [](std::stop_token) {}; }

} // namespace pianta
