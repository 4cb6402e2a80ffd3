#pragma once
// Where a window says how the user's actions on its rows go: a row's detail page loading, a job over
// several rows under way, a short confirmation, a longer sentence of what went wrong. The main window's
// status bar is one; the watch list's window has a line of its own.

#include "browse/listing/ListStatus.h"

#include <QString>

namespace pianta {

class ActionFeedback {
  public:
    virtual ~ActionFeedback() = default;

    // A load for one release: Loading, then Done, or Failed with reason; elapsed: its time, when known.
    virtual void showReleaseLoad(pianta::LoadState state, const QString& reason = {},
                                 const QString& elapsed = {}) = 0;
    // How far a job over several rows has come ("获取磁力链接 7/20"), tip in its tooltip.
    virtual void showProgress(const QString& text, const QString& tip) = 0;
    // A few words of what was just done.
    virtual void showNotice(const QString& text) = 0;
    // A whole sentence, for what the few words leave out.
    virtual void tellProblem(const QString& sentence) = 0;
};

} // namespace pianta
