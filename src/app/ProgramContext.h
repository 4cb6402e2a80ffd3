#pragma once
// What a subsystem's handlers may use of the running program: the state, the controls, the settings
// file, the desktop services, the workers, and the few operations that belong to another subsystem
// (reached through ProgramActions so that no subsystem library depends on one above it).

#include "app/AppState.h"
#include "app/MainControls.h"

#include <chrono>
#include <string>

namespace pianta {

class ConfigStore;
class Desktop;
class WorkerPool;

// Settings of the program object itself (not of the user): where it keeps its files, which site it
// talks to, and its pace. Tests shorten the pace and give it a temporary directory.
struct ProgramSettings {
    std::string siteBaseUrl;                       // ends in "/"
    std::chrono::milliseconds stepInterval{1000};  // one step of every countdown
    // While a list is written, pending events are processed between rows at most this often: often
    // enough that the window paints and answers at screen rate, rarely enough that repainting after
    // every row does not make a 50-row page take a tenth of a second. 0: after every row.
    std::chrono::milliseconds rowEventInterval{16};
    std::string instanceName = "青鸾片台";         // the single-instance marker's name
    std::string logoUrl;                           // where a missing logo.png is downloaded from
    std::string forumHomeUrl;                      // opened by a press on either logo
};

// Operations that cross subsystem lines; the program object implements them.
class ProgramActions {
public:
    virtual ~ProgramActions() = default;
    // Window behaviours: read their settings again and apply them.
    virtual void LoadTransparency() = 0;
    virtual void LoadEdgeHide() = 0;
    virtual void LoadColourChangeMode() = 0;
    // Rebuilds the list of the display mode from the page already held, without a download.
    virtual void RebuildShownList() = 0;
    // Closes the poster preview window when it is open.
    virtual void ClosePreview() = 0;
};

struct ProgramContext {
    AppState& state;
    MainControls& ui;
    ConfigStore& config;
    Desktop& desktop;
    WorkerPool& workers;
    ProgramActions& actions;
    const ProgramSettings& settings;
};

} // namespace pianta
