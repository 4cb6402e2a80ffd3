#pragma once
// Waiting on the UI thread for work that runs elsewhere, without freezing the window.
//
// A download blocks the user's actions, but the window must go on painting and its countdowns must go
// on counting. The work runs on a thread of its own; meanwhile the UI thread turns a local event loop
// that handles paint events, timers and queued calls under a busy cursor, and drops the user's input
// to the program's windows (clicks, keys, the wheel). Two things still get through, so that the
// program can end while it waits: a window's close (Qt's ExcludeUserInputEvents would hold that back
// as well, until the wait is over) and pop-up menus such as the tray menu.

#include <functional>
#include <stop_token>

namespace pianta {

enum class UiWaitEnd {
    Finished,  // the work returned
    Abandoned, // abandon() turned true first: the work was asked to stop and has ended
};

// Runs work(stop) on a new thread and waits for it on the UI thread as described above. abandon is
// asked before the work starts and after every batch of events handled during the wait; when it turns
// true (the program is ending), the work's stop token is requested, the thread is joined and the wait
// returns Abandoned at once, so work must honour its token promptly. An exception thrown by work is
// rethrown here. UI thread only; waits may nest.
UiWaitEnd RunWhileUiWaits(const std::function<void(std::stop_token)>& work,
                          const std::function<bool()>& abandon = {});

// Waits now running on the UI thread (nested waits count each).
int RunningUiWaits();

} // namespace pianta
