/*
 * Keeps one flag for the running load and one slot for postponed work, both shared by all claims.
 */
#include "results/LoadGuard.h"

#include <utility>

namespace pianta {
namespace {

// UI thread only, so plain variables suffice.
bool loadRunning = false;
std::function<void()> postponed;

} // namespace

LoadClaim LoadClaim::TryClaim() {
    if (loadRunning) return LoadClaim(false);
    loadRunning = true;
    return LoadClaim(true);
}

LoadClaim::~LoadClaim() {
    if (!held_) return;
    loadRunning = false;
    // The slot is emptied and the flag cleared before the call, so the work can claim the guard
    // itself.
    if (std::function<void()> work = std::exchange(postponed, nullptr)) work();
}

bool LoadRunning() {
    return loadRunning;
}

void RunAfterLoad(std::function<void()> work) {
    if (!loadRunning) {
        work();
        return;
    }
    postponed = std::move(work);
}

} // namespace pianta
