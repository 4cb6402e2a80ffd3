#include "gui/browse/StatusBar.h"

#include "core/Version.h"
#include "gui/ControlNames.h"
#include "gui/browse/LoadTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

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

constexpr const char* kLoading = "载入中";
constexpr const char* kDone = "完成";
// Shown beside "完成" when part of the page could not be read.
constexpr const char* kDoneInPart = "完成(不全)";
constexpr const char* kFailed = "载入失败";
constexpr const char* kFilterCountText = "显示 %1 / %2";

} // namespace

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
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
    filterCount_ = new QLabel(this);
    filterCount_->setObjectName(QString::fromUtf8(names::kFilterCount));
    filterCount_->setIndent(2);
    filterCount_->hide();
    layout->addWidget(filterCount_);
    // A wider window leaves the room after the last pane empty.
    layout->addStretch(1);
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    noticeTimer_->setInterval(kNoticeTime);
    connect(noticeTimer_, &QTimer::timeout, this, &StatusBar::showState);
}

void StatusBar::showNotice(const QString& text) {
    panes_[LoadState]->setText(text);
    noticeTimer_->start();
}

void StatusBar::showState() {
    noticeTimer_->stop();
    panes_[LoadState]->setText(stateText_);
}

void StatusBar::follow(const BrowseController& controller) {
    connect(&controller, &BrowseController::statusChanged, this,
            [this, &controller] { show(controller.status()); });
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

void StatusBar::show(const BrowseController::Status& status) {
    // A list that failed says why where it is read, not only in the tip.
    const QString failed = status.note.isEmpty() ? QString() : QString::fromUtf8(loadText::kListFailed) + status.note;
    setLoadState(status.state, failed, status.note);
    panes_[Elapsed]->setText(status.elapsed);
    panes_[Releases]->setText(status.releases);
    panes_[Pages]->setText(status.pages);
}

void StatusBar::showReleaseLoad(BrowseController::LoadState state, const QString& reason, const QString& elapsed) {
    // A release's reason says itself what failed; a release that loaded is never in part.
    setLoadState(state, reason, state == BrowseController::LoadState::Failed ? reason : QString());
    if (!elapsed.isEmpty()) panes_[Elapsed]->setText(elapsed);
}

void StatusBar::setLoadState(BrowseController::LoadState state, const QString& failedText, const QString& note) {
    switch (state) {
    case BrowseController::LoadState::None:
        stateText_.clear();
        break;
    case BrowseController::LoadState::Loading:
        stateText_ = QString::fromUtf8(kLoading);
        break;
    case BrowseController::LoadState::Done:
        stateText_ = QString::fromUtf8(note.isEmpty() ? kDone : kDoneInPart);
        break;
    case BrowseController::LoadState::Failed:
        stateText_ = failedText.isEmpty() ? QString::fromUtf8(kFailed) : failedText;
        break;
    }
    // A new load ends a notice at once; any other state waits for it to end.
    if (state == BrowseController::LoadState::Loading || !noticeTimer_->isActive()) showState();
    if (state != BrowseController::LoadState::Loading)
        panes_[LoadState]->setToolTip(note.isEmpty() ? QString::fromUtf8(kPanes[LoadState].tip) : note);
}

} // namespace pianta
