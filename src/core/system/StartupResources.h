#pragma once
// Whether this process has the file descriptors and threads it needs before it opens a window: a
// process started under tight limits (ulimit -n, ulimit -u) would otherwise end inside the window
// system's own set-up, or show a window that never paints, while it holds the single-instance marker.

#include <string>

namespace pianta {

// Free descriptors the whole program needs at start: measured, it holds 12 at rest and 14 after a page
// load, and under a limit of 16 its window never paints; with several loads at once, the store's
// database files and a poster's file it takes up to about 20, the connections kept open to the site
// (ConnectionPool, eight at most) up to 28, and a few more leave room to spare.
inline constexpr int kNeededDescriptors = 32;
// Threads besides the main one: the window system's event reader, the store's thread, the settings
// saver, the eight loading threads, the image decoder, and two for the system's own libraries.
inline constexpr int kNeededThreads = 15;
// What a message box alone needs: under these the user is told on stderr only.
inline constexpr int kWindowDescriptors = 12;
inline constexpr int kWindowThreads = 3;

// The exit status of a start refused for want of descriptors or threads.
inline constexpr int kExitStarved = 3;

struct StartupResources {
    int freeDescriptors = 0; // how many more this process could open, up to kNeededDescriptors
    int freeThreads = 0;     // how many threads it could start, up to kNeededThreads
};

enum class StartupVerdict {
    Run,         // enough of both
    TellInABox,  // too few to run, enough for a message box
    TellOnStderr // too few even for a window
};

// Counts what the process can still have by taking it, up to what is needed, and giving it back. Where
// the soft descriptor limit is below the need and the hard one allows more, the soft limit is raised
// first. Systems without these limits report what is needed.
StartupResources probeStartupResources();

StartupVerdict startupVerdict(const StartupResources& resources);
// What the user is told when the verdict is not Run: what is short, how much is left and what is needed.
std::string startupShortageText(const StartupResources& resources);

} // namespace pianta
