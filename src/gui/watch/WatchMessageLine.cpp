#include "gui/watch/WatchMessageLine.h"

namespace pianta {
namespace {

constexpr char kLoading[] = "载入中";

} // namespace

WatchMessageLine::WatchMessageLine(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("标签_订阅提示"));
    setAccessibleName(QStringLiteral("订阅提示"));
}

void WatchMessageLine::showReleaseLoad(pianta::LoadState state, const QString& reason, const QString&) {
    // What a load led to (a copy, a menu) says itself what came of it; only the wait and a failure show.
    if (state == pianta::LoadState::Loading) return say(QString::fromUtf8(kLoading), {}, true);
    if (state == pianta::LoadState::Failed) return say(reason, {}, false);
    if (passing_) say({}, {}, false);
}

void WatchMessageLine::showProgress(const QString& text, const QString& tip) {
    say(text, tip, true);
}

void WatchMessageLine::showNotice(const QString& text) {
    say(text, {}, false);
}

void WatchMessageLine::tellProblem(const QString& sentence) {
    say(sentence, sentence, false);
}

void WatchMessageLine::say(const QString& text, const QString& tip, bool passing) {
    setText(text);
    setToolTip(tip);
    passing_ = passing;
}

} // namespace pianta
