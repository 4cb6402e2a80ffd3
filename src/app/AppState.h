#pragma once
// The program-wide state, in one place. Texts are UTF-8. Flags that come from config.ini are held as
// the texts "1" (on, or the first choice) and "2" (off, or the second choice), as they are stored.
//
// Everything here is read and written on the UI thread only; workers hand their results over to it.
// Not held here: the worker threads (WorkerPool), the matcher (every read keeps its own match set, so a
// load that starts in the middle of another can never change the rows being written), and the skin
// (a style sheet applied at start).

#include <cstdint>
#include <string>

namespace pianta {

struct AppState {
    // Navigation
    int NavMode = 0;               // 1 category listing, 2 keyword search, 0 before the first listing
    std::string CurrentListUrl;    // the list page the next load fetches, then the page on show
    std::string CategoryUrl;       // first page of the selected category
    std::string SearchUrl;         // first page of the last search
    std::string PageCountText;     // pages of the listing on show; "0" without a pager
    std::string CurrentPageText;   // the page the site marks as current; "1" when none
    std::string FirstPageText;     // "1", set when the window is created
    std::string PrevPageText;      // the page the previous-page button asked for
    std::string NextPageText;      // the page the next-page button asked for
    std::string RowCountText;      // rows the last parse found
    std::int64_t LoadStartTick = 0; // milliseconds, when the current load began
    std::string PageHtml;          // the last fetched list page

    // The selected release (detail page)
    std::string DetailPageHtml;
    std::string TorrentLink;
    std::string MagnetLink;
    std::string PosterUrl;
    std::string PreviewCaption;

    // Settings as loaded from config.ini
    std::string DisplayMode;
    std::string OpenMode;
    std::string TransparencyMode;
    std::string TextColour;
    std::string EdgeHideMode;
    std::string TranslateMode;
    std::string PreviewMode;
    std::string ColourChangeMode;
    std::string CloudPlayPrefix;

    // Window behaviour
    std::string DockedEdge; // "上", "左", "右" or "" when not docked
};

} // namespace pianta
