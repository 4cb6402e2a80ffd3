#pragma once
// What the context menu's link entries and the open-mode radio buttons do.

#include "app/ProgramContext.h"

namespace pianta {

// "详细信息": opens siteBaseUrl followed by the current row's link cell in the browser, whatever the
// open mode (an empty cell opens the site itself). Nothing with a display mode that is neither "1"
// nor "2".
void OpenDetailPage(ProgramContext& program);

// "种子链接" and "磁力链接": open the link of the last detail fetch in the browser (OpenMode "1") or
// put it on the clipboard ("2"); any other mode does nothing. An empty link is reported, with the
// information icon, in words that speak of copying in both modes.
void TorrentLinkAction(ProgramContext& program);
void MagnetLinkAction(ProgramContext& program);

// A click on either open-mode radio button: keeps the two exclusive and sets OpenMode ("1" browser,
// "2" clipboard). The setting itself is written by the settings page's save.
void OpenModeRadioChanged(ProgramContext& program);

} // namespace pianta
