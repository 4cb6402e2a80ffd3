#pragma once
// A list load and what follows it in the window: the page on show, the page count and the counts in
// the status bar, the paging buttons.

#include "app/ProgramContext.h"

#include <string>

namespace pianta {

struct ListLoad {
    bool abandoned = false; // the program began to end: the caller stops at once
    std::string failure;    // why no page came ("" when it came)
};

// Fetches CurrentListUrl into PageHtml (the window keeps painting but takes no input meanwhile), shows
// "载入中" once the download is over, then writes the list of the display mode. A failed download
// leaves PageHtml empty, so the lists come out empty. The caller holds the load guard.
ListLoad LoadList(ProgramContext& program);

// CurrentPageText and the page label from PageHtml (the last marker of the current page, "1" without
// one), then pane 1: "完成", or "载入失败" with the reason as its tip when the load failed.
void ShowCurrentPage(ProgramContext& program, const ListLoad& load);

// PageCountText from PageHtml (by the pager form of NavMode), then panes 5 and 7 (release estimate,
// page count) and pane 3 (the load time).
void readPageCount(ProgramContext& program);

// The paging buttons for a listing just loaded at its first page: all four disabled without a pager;
// otherwise first and previous disabled, last and next enabled.
void ResetPagingButtons(ProgramContext& program);

} // namespace pianta
