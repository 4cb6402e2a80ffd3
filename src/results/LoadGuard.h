#pragma once
// One load at a time.
//
// A list load, a rebuild of the shown list and a detail fetch each process pending events while they
// run (the window stays usable), so the user can start another of them from the middle of one. Each
// claims this guard first; a second one started while the guard is held is refused: its handler
// returns without doing anything, and the first one finishes undisturbed. The one exception is a
// rebuild of the shown list (the translation box ticked mid-write), which is postponed with
// RunAfterLoad to right after the running load.
//
// UI thread only.

#include <functional>

namespace pianta {

class LoadClaim {
  public:
    // Claims the guard; the claim is empty (false) when another load holds it.
    [[nodiscard]] static LoadClaim TryClaim();

    LoadClaim(LoadClaim&& other) noexcept : held_(other.held_) { other.held_ = false; }
    LoadClaim& operator=(LoadClaim&&) = delete;
    LoadClaim(const LoadClaim&) = delete;
    LoadClaim& operator=(const LoadClaim&) = delete;
    // Lets go of the guard, then runs the work postponed meanwhile.
    ~LoadClaim();

    explicit operator bool() const { return held_; }

  private:
    explicit LoadClaim(bool held) : held_(held) {}
    bool held_;
};

// Whether a load holds the guard now.
bool LoadRunning();

// Runs work once the running load has let go of the guard (at once when none runs). Only the latest
// postponed work is kept: a rebuild asked for twice runs once.
void RunAfterLoad(std::function<void()> work);

} // namespace pianta
