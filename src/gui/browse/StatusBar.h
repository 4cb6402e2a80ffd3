#pragma once
// The status bar "状态条1": twelve fixed-width panes side by side, numbered from 0. Panes 1, 3, 5 and 7
// show the load state, the load time, the releases and the pages of the last load; the others keep
// their fixed texts. A notice (a confirmation of what the user just did) takes the load state's place
// for a few seconds, or until the next load starts. After the panes, while the filter box narrows the
// list, how many rows show of how many.
// What the program cannot remember shows for a while in place of the author and version panes.

#include "browse/listing/ListStatus.h"
#include "core/async/Clock.h"
#include "gui/widgets/ActionFeedback.h"

#include <QFrame>
#include <QStringList>

#include <array>
#include <chrono>

class QLabel;

namespace pianta {

class BrowseController;

class StatusBar : public QFrame, public ActionFeedback {
    Q_OBJECT

  public:
    // The panes written at run time.
    enum Pane { LoadState = 1, Elapsed = 3, Releases = 5, Pages = 7 };
    static constexpr int kPaneCount = 12;
    // Long enough to read a short sentence, short enough that the load state is soon back.
    static constexpr std::chrono::milliseconds kNoticeTime{4000};
    // Long enough to read a sentence twice; a click on it puts it away sooner.
    static constexpr std::chrono::seconds kProblemTime{20};

    // clock: how long a notice and a problem show.
    StatusBar(Clock& clock, QWidget* parent);

    // Shows the controller's status from now on.
    void follow(const BrowseController& controller);
    // Shows how a load for one release (its detail page, its poster) stands: "载入中", "完成", or on
    // failure the reason itself. elapsed: the load's time, when it has one.
    void showReleaseLoad(pianta::LoadState state, const QString& reason = {},
                         const QString& elapsed = {}) override;

    // Shows how far a load over several rows has come ("获取磁力链接 7/20") in the load state's pane,
    // tip in its tooltip, until the next state.
    void showProgress(const QString& text, const QString& tip) override;

    // The filter's count: "显示 12 / 50"; nothing while nothing is filtered.
    void showFilterCount(bool filtering, int shown, int total);

    QString text(int pane) const;
    QString tip(int pane) const;

    // Shows text in the load state's pane for kNoticeTime.
    void showNotice(const QString& text) override;
    // Shows sentence in place of the author and version panes (in full in its tooltip) for
    // kProblemTime; sentences told meanwhile follow in turn.
    void tellProblem(const QString& sentence) override;
    // The problem on show; empty when none.
    QString problem() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showListStatus(const ListStatus& status);
    void showState();
    // The load state's text and tip: failedText on failure ("载入失败" when empty); note, when there
    // is one, marks a load done in part and is the tip; cacheAge, when there is one, is a page's age
    // shown from the cache in place of "完成".
    void setLoadState(pianta::LoadState state, const QString& failedText, const QString& note,
                      const QString& cacheAge = {});
    void showNextProblem();

    Clock& clock_;
    std::array<QLabel*, kPaneCount> panes_{};
    QString stateText_;
    ClockTimer noticeTimer_;
    bool noticeShowing_ = false;
    QLabel* filterCount_ = nullptr;
    QLabel* problem_ = nullptr;
    QStringList waitingProblems_;
    ClockTimer problemTimer_;
    bool problemShowing_ = false;
};

} // namespace pianta
