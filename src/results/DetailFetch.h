#pragma once
// The detail page of the current row: its torrent link, magnet link and poster address.

#include "app/ProgramContext.h"

#include <string>

namespace pianta {

enum class DetailFetchEnd {
    Done,      // fetched (or failed: then the three links are empty and pane 1 says why)
    Refused,   // another load or fetch was running; nothing was changed
    Abandoned, // the program began to end during the download; stop at once
};

// The detail-page address of the current row of the list DisplayMode shows: siteBaseUrl followed by
// the row's link cell ("" with a display mode that is neither "1" nor "2").
std::string CurrentDetailUrl(ProgramContext& program);

// Downloads the current row's detail page and sets DetailPageHtml, TorrentLink, MagnetLink, PosterUrl
// and PreviewCaption, reloads the open mode, and shows the load state and time in the status bar.
// The download blocks the user's actions but not the window (FetchPageWaiting). UI thread only.
DetailFetchEnd FetchDetail(ProgramContext& program);

} // namespace pianta
