/*
 * Fetches the current row's detail page and turns it into the links and caption kept in the
 * program state. FetchDetail claims the load guard, builds the address, waits for the page,
 * extracts the links and then updates the status bar; link actions later read the stored values.
 */
#include "results/DetailFetch.h"

#include "results/ListLayout.h"
#include "core/parse/DetailLinks.h"
#include "results/LoadGuard.h"
#include "results/LoadStatus.h"
#include "results/PageFetcher.h"
#include "results/ResultLists.h"
#include "settings/Loaders.h"

namespace pianta {
namespace {

// The link cell and the title cell of the two lists.
constexpr int kDefaultLinkColumn = static_cast<int>(DefaultColumn::Link);
constexpr int kNormalLinkColumn = static_cast<int>(NormalColumn::Link);
constexpr int kDefaultTitleColumn = static_cast<int>(DefaultColumn::Title);

} // namespace

std::string CurrentDetailUrl(ProgramContext& program) {
    const std::string& mode = program.state.DisplayMode;
    const std::string& base = program.settings.siteBaseUrl;
    // Base and cell are joined with no separator, so a slash between them has to come from one of
    // the two.
    if (mode == "1")
        return base + CurrentRowCell(program.ui.超级列表框_默认, kDefaultLinkColumn).toStdString();
    if (mode == "2")
        return base + CurrentRowCell(program.ui.超级列表框_普通, kNormalLinkColumn).toStdString();
    return {};
}

DetailFetchEnd FetchDetail(ProgramContext& program) {
    // Held until the function returns, so the links and the status bar are updated before another
    // load can begin or postponed work runs.
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) return DetailFetchEnd::Refused;
    AppState& state = program.state;
    state.LoadStartTick = TickCount();
    ShowLoading(program);
    FetchedPage page = FetchPageWaiting(program, CurrentDetailUrl(program));
    // Leaves before anything is stored: the page text and links of the previous fetch stay in the
    // state.
    if (page.abandoned) return DetailFetchEnd::Abandoned;
    state.DetailPageHtml = std::move(page.text);

    // A failed fetch empties the links, so that no action works on the previous row's.
    DetailLinks links = extractDetailLinks(state.DetailPageHtml, SiteAddresses(program.settings.siteBaseUrl));
    state.TorrentLink = std::move(links.torrentLink);
    state.MagnetLink = std::move(links.magnetLink);
    state.PosterUrl = std::move(links.posterUrl);
    state.PreviewCaption = CurrentRowCell(program.ui.超级列表框_默认, kDefaultTitleColumn).toStdString();
    LoadOpenMode(program);
    ShowLoadEnd(program, page.failure);
    ShowElapsed(program);
    return DetailFetchEnd::Done;
}

} // namespace pianta
