#pragma once
// The line under the watch list's window: what was followed or refused, and how the user's actions on
// the new releases go (a detail page loading, a copy of several links under way, what was copied or
// pushed, and why not). It keeps the latest until the next.

#include "gui/widgets/ActionFeedback.h"

#include <QLabel>

namespace pianta {

class WatchMessageLine : public QLabel, public ActionFeedback {
    Q_OBJECT

  public:
    explicit WatchMessageLine(QWidget* parent);

    void showReleaseLoad(pianta::LoadState state, const QString& reason = {},
                         const QString& elapsed = {}) override;
    void showProgress(const QString& text, const QString& tip) override;
    void showNotice(const QString& text) override;
    void tellProblem(const QString& sentence) override;

  private:
    void say(const QString& text, const QString& tip, bool passing);

    bool passing_ = false; // a wait or a progress on show, gone when it ends
};

} // namespace pianta
