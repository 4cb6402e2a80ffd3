/*
 * Turns the address in CurrentListUrl into filled lists and the window texts that go with them.
 * LoadList comes first because it fills PageHtml, which ShowCurrentPage and readPageCount then
 * parse. ResetPagingButtons comes last, as it depends on the PageCountText that readPageCount
 * leaves.
 */
#include "site/ListLoader.h"

#include "results/LoadStatus.h"
#include "results/PageFetcher.h"
#include "results/ResultLists.h"
#include "core/parse/PagerText.h"

namespace pianta {
namespace {

ListLoad Abandoned() {
    ListLoad load;
    load.abandoned = true;
    return load;
}

} // namespace

ListLoad LoadList(ProgramContext& program) {
    AppState& state = program.state;
    state.LoadStartTick = TickCount();
    FetchedPage page = FetchPageWaiting(program, state.CurrentListUrl);
    if (page.abandoned) return Abandoned();
    state.PageHtml = std::move(page.text);
    ShowLoading(program);
    if (!WriteListRows(program)) return Abandoned();
    ListLoad load;
    // A failure does not end the load here; it travels to ShowCurrentPage, which passes it to the
    // status bar.
    load.failure = std::move(page.failure);
    return load;
}

void ShowCurrentPage(ProgramContext& program, const ListLoad& load) {
    program.state.CurrentPageText = readCurrentPage(program.state.PageHtml);
    program.ui.透明标签_当前页->setText(QString::fromStdString(program.state.CurrentPageText));
    ShowLoadEnd(program, load.failure);
}

void readPageCount(ProgramContext& program) {
    AppState& state = program.state;
    // Any NavMode other than 2 is read with the category form of the pager.
    const ListingKind kind = state.NavMode == 2 ? ListingKind::Search : ListingKind::Category;
    state.PageCountText = readPageCount(state.PageHtml, kind);
    const CountTexts counts = listingCountTexts(state.PageCountText, state.RowCountText);
    program.ui.状态条1->SetText(kPaneReleases, QString::fromStdString(counts.releases));
    program.ui.状态条1->SetText(kPanePages, QString::fromStdString(counts.pages));
    ShowElapsed(program);
}

void ResetPagingButtons(ProgramContext& program) {
    MainControls& ui = program.ui;
    // The count is compared as text: "0" leaves all four buttons disabled, "12" enables last and
    // next.
    const bool paged = program.state.PageCountText != "0";
    ui.按钮_首页->setEnabled(false);
    ui.按钮_上一页->setEnabled(false);
    ui.按钮_尾页->setEnabled(paged);
    ui.按钮_下一页->setEnabled(paged);
}

} // namespace pianta
