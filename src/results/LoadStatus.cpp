/*
 * Writes the progress of a load into fixed panes of the status bar: the state pane at the start
 * and end, and the elapsed time measured from LoadStartTick.
 */
#include "results/LoadStatus.h"

#include "results/PageFetcher.h"
#include "core/parse/PagerText.h"

namespace pianta {
namespace {

// The pane's own tip, as the main window defines it.
constexpr const char* kLoadStateTip = "列表载入提示";

} // namespace

void ShowLoading(ProgramContext& program) {
    program.ui.状态条1->SetText(kPaneLoadState, QStringLiteral("载入中"));
}

void ShowLoadEnd(ProgramContext& program, const std::string& failure) {
    StatusPanes* panes = program.ui.状态条1;
    if (failure.empty()) {
        panes->SetText(kPaneLoadState, QStringLiteral("完成"));
        // The tip is set again on success because a failed load before this one may have left its
        // reason there.
        panes->SetTip(kPaneLoadState, QString::fromUtf8(kLoadStateTip));
    } else {
        panes->SetText(kPaneLoadState, QStringLiteral("载入失败"));
        panes->SetTip(kPaneLoadState, QString::fromStdString(failure));
    }
}

void ShowElapsed(ProgramContext& program) {
    const std::string text = elapsedSecondsText(TickCount() - program.state.LoadStartTick);
    program.ui.状态条1->SetText(kPaneElapsed, QString::fromStdString(text));
}

} // namespace pianta
