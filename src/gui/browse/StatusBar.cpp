#include "gui/browse/StatusBar.h"

#include "browse/LoadTexts.h"
#include "browse/listing/BrowseController.h"
#include "core/Version.h"
#include "gui/ControlNames.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace pianta {
namespace {

struct PaneDefinition {
    int width;
    const char* text;
    const char* tip;
};

constexpr PaneDefinition kPanes[StatusBar::kPaneCount] = {
    {40, "状态：", ""},     {100, "", "列表载入提示"},
    {40, "耗时：", ""},     {100, "", ""},
    {64, "分类资源：", ""}, {100, "", ""},
    {54, "总页数：", ""},   {100, "", ""},
    {44, "作者：", ""},     {100, "松涛社_墨筠", ""},
    {54, "版本号：", ""},   {50, kProgramVersion, ""},
};
constexpr int kPaneHeight = 20;
// The panes a problem covers: the author's and the version's, which the notes tab shows as well.
constexpr int kFirstCoveredPane = 8;

// A pane asks for its designed width, and where the bar is short of room gives up what its text
// leaves free, never its text.
class PaneLabel : public QLabel {
  public:
    PaneLabel(const QString& text, int designedWidth, QWidget* parent)
        : QLabel(text, parent), width_(designedWidth) {
        setMinimumHeight(kPaneHeight);
    }
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {std::max(width_, text.width()), std::max(kPaneHeight, text.height())};
    }

  private:
    int width_;
};

// A sentence in the room it is given, ending in "…" where it is longer; the whole of it in the tooltip.
class ProblemLabel : public QLabel {
  public:
    explicit ProblemLabel(QWidget* parent) : QLabel(parent) {}
    void setSentence(const QString& sentence) {
        sentence_ = sentence;
        setToolTip(sentence);
        fit();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

  private:
    void fit() {
        const int room = contentsRect().width() - 2 * indent() - 2 * margin();
        setText(fontMetrics().elidedText(sentence_, Qt::ElideRight, room));
    }
    QString sentence_;
};

constexpr const char* kLoading = "载入中";
constexpr const char* kDone = "完成";
// Shown beside "完成" when part of the page could not be read.
constexpr const char* kDoneInPart = "完成(不全)";
constexpr const char* kFailed = "载入失败";
// The tip of a page shown from the cache.
constexpr const char* kFromCacheTip = "此页取自缓存；按 F5 或点击“刷新”重新载入";
constexpr const char* kFilterCountText = "显示 %1 / %2";

} // namespace

StatusBar::StatusBar(Clock& clock, QWidget* parent) : QFrame(parent), clock_(clock) {
    setObjectName(QString::fromUtf8(names::kStatusBar));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kPaneCount; ++i) {
        const PaneDefinition& pane = kPanes[i];
        auto* label = new PaneLabel(QString::fromUtf8(pane.text), pane.width, this);
        label->setObjectName(names::statusPane(i));
        layout->addWidget(label);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        if (*pane.tip) label->setToolTip(QString::fromUtf8(pane.tip));
        panes_[static_cast<std::size_t>(i)] = label;
    }
    problem_ = new ProblemLabel(this);
    problem_->setObjectName(QString::fromUtf8(names::kStatusProblem));
    problem_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    problem_->setIndent(2);
    problem_->setMinimumHeight(kPaneHeight);
    problem_->installEventFilter(this);
    problem_->hide();
    layout->insertWidget(kFirstCoveredPane, problem_, 1);
    filterCount_ = new QLabel(this);
    filterCount_->setObjectName(QString::fromUtf8(names::kFilterCount));
    filterCount_->setIndent(2);
    filterCount_->hide();
    layout->addWidget(filterCount_);
    // A wider window leaves the room after the last pane empty (or to the problem told).
    layout->addStretch(1);
}

void StatusBar::showNotice(const QString& text) {
    panes_[LoadState]->setText(text);
    noticeShowing_ = true;
    noticeTimer_ = clock_.startTimer(kNoticeTime, this, [this] { showState(); });
}

void StatusBar::showState() {
    noticeTimer_.stop();
    noticeShowing_ = false;
    panes_[LoadState]->setText(stateText_);
}

void StatusBar::tellProblem(const QString& sentence) {
    waitingProblems_.append(sentence);
    if (!problemShowing_) showNextProblem();
}

QString StatusBar::problem() const {
    return problem_->isHidden() ? QString() : problem_->toolTip();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == problem_ && event->type() == QEvent::MouseButtonRelease) showNextProblem();
    return QFrame::eventFilter(watched, event);
}

void StatusBar::showNextProblem() {
    const bool showing = !waitingProblems_.isEmpty();
    for (int i = kFirstCoveredPane; i < kPaneCount; ++i)
        panes_[static_cast<std::size_t>(i)]->setVisible(!showing);
    problem_->setVisible(showing);
    if (!showing) {
        problemTimer_.stop();
        problemShowing_ = false;
        return;
    }
    // The problem has at least the room of the panes it covers, and the room after them.
    int width = 0;
    for (int i = kFirstCoveredPane; i < kPaneCount; ++i)
        width += panes_[static_cast<std::size_t>(i)]->sizeHint().width();
    problem_->setMinimumWidth(width);
    static_cast<ProblemLabel*>(problem_)->setSentence(waitingProblems_.takeFirst());
    problemShowing_ = true;
    problemTimer_ = clock_.startTimer(std::chrono::duration_cast<std::chrono::milliseconds>(kProblemTime),
                                      this, [this] { showNextProblem(); });
}

void StatusBar::follow(const BrowseController& controller) {
    connect(&controller, &BrowseController::statusChanged, this,
            [this, &controller] { showListStatus(controller.status()); });
}

void StatusBar::showFilterCount(bool filtering, int shown, int total) {
    filterCount_->setText(QString::fromUtf8(kFilterCountText).arg(shown).arg(total));
    filterCount_->setVisible(filtering);
}

QString StatusBar::text(int pane) const {
    return pane >= 0 && pane < kPaneCount ? panes_[static_cast<std::size_t>(pane)]->text() : QString();
}

QString StatusBar::tip(int pane) const {
    return pane >= 0 && pane < kPaneCount ? panes_[static_cast<std::size_t>(pane)]->toolTip() : QString();
}

void StatusBar::showListStatus(const ListStatus& status) {
    // A list that failed says why where it is read, not only in the tip.
    const QString failed =
        status.note.isEmpty() ? QString() : QString::fromUtf8(loadText::kListFailed) + status.note;
    setLoadState(status.state, failed, status.note, status.cacheAge);
    panes_[Elapsed]->setText(status.elapsed);
    panes_[Releases]->setText(status.releases);
    panes_[Pages]->setText(status.pages);
}

void StatusBar::showReleaseLoad(pianta::LoadState state, const QString& reason, const QString& elapsed) {
    // A release's reason says itself what failed; a release that loaded is never in part.
    setLoadState(state, reason, state == pianta::LoadState::Failed ? reason : QString());
    if (!elapsed.isEmpty()) panes_[Elapsed]->setText(elapsed);
}

void StatusBar::showProgress(const QString& text, const QString& tip) {
    stateText_ = text;
    showState();
    panes_[LoadState]->setToolTip(tip);
}

void StatusBar::setLoadState(pianta::LoadState state, const QString& failedText, const QString& note,
                             const QString& cacheAge) {
    switch (state) {
    case pianta::LoadState::None:
        stateText_.clear();
        break;
    case pianta::LoadState::Loading:
        stateText_ = QString::fromUtf8(kLoading);
        break;
    case pianta::LoadState::Done:
        if (!cacheAge.isEmpty())
            stateText_ = cacheAge;
        else
            stateText_ = QString::fromUtf8(note.isEmpty() ? kDone : kDoneInPart);
        break;
    case pianta::LoadState::Failed:
        stateText_ = failedText.isEmpty() ? QString::fromUtf8(kFailed) : failedText;
        break;
    }
    // A new load ends a notice at once; any other state waits for it to end.
    if (state == pianta::LoadState::Loading || !noticeShowing_) showState();
    if (state == pianta::LoadState::Loading) return;
    QString tip = note.isEmpty() ? QString::fromUtf8(kPanes[LoadState].tip) : note;
    if (!cacheAge.isEmpty())
        tip = (note.isEmpty() ? QString() : note + QLatin1Char('\n')) + QString::fromUtf8(kFromCacheTip);
    panes_[LoadState]->setToolTip(tip);
}

} // namespace pianta
