/*
 * Carries the window's place, the column layouts with their sort, and the listing last shown from
 * one run to the next, through a store that may finish loading late. Window and layouts are put
 * back as soon as the store is loaded; the listing also waits until the main window reports that
 * browsing can start. From then on, column and sort changes are saved after a short rest and the
 * listing when a page is shown, while the window's place is written only by the final save.
 */
#include "gui/shell/PlaceKeeper.h"

#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "core/rules/WindowPlacement.h"
#include "core/store/LastPlace.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OnScreen.h"

#include <chrono>

namespace pianta {
namespace {

// A drag on a column's border changes its width many times a second: the layout is saved once it
// has rested this long (and at exit).
constexpr std::chrono::milliseconds kLayoutSaveDelay{1000};

constexpr ReleaseView kViews[] = {ReleaseView::Split, ReleaseView::WholeName};

} // namespace

PlaceKeeper::PlaceKeeper(LastPlace& place, MainWindow& window, BrowseController& controller,
                         Settings& settings, SiteAddresses site, QObject* parent)
    : QObject(parent), place_(place), window_(window), controller_(controller), settings_(settings),
      site_(std::move(site)) {
    // Each start() begins the wait anew, so changes at 0, 400 and 900 ms lead to one save at 1900
    // ms.
    saveSoon_.setSingleShot(true);
    saveSoon_.setInterval(kLayoutSaveDelay);
    connect(&saveSoon_, &QTimer::timeout, this, [this] {
        for (const ReleaseView view : kViews)
            saveLayout(view);
    });
    ResultArea& results = window_.results();
    for (const ReleaseView view : kViews)
        connect(results.list(view), &ReleaseList::columnsChosen, &saveSoon_, qOverload<>(&QTimer::start));
    connect(&results.rows(), &ReleaseSortFilter::sortShown, this, [this] {
        // Before the saved place is in, only the user sorts: the saved sort then gives way.
        if (!place_.isLoaded()) sortedByUser_ = true;
        saveSoon_.start();
    });
    connect(&controller_, &BrowseController::pageShown, this, [this](bool rebuilt) {
        if (!rebuilt) saveListing();
    });
    connect(&window_, &MainWindow::browsingReady, this, &PlaceKeeper::browsingReady);
    // A store loaded before this object existed is used at once; the connection below serves one
    // that loads later.
    if (place_.isLoaded()) restoreLayoutAndWindow();
    connect(&place_, &LastPlace::loaded, this, [this] {
        restoreLayoutAndWindow();
        if (listingWanted_) restoreListing();
    });
}

void PlaceKeeper::restoreLayoutAndWindow() {
    if (const std::optional<SavedFrame> saved = savedFrameFrom(place_.windowGeometry().toStdString()))
        placeSaved(window_, saved->place, saved->maximised);
    ResultArea& results = window_.results();
    for (const ReleaseView view : kViews) {
        const std::optional<ViewLayout> layout = place_.viewLayout(view);
        if (!layout) continue;
        results.list(view)->setColumnChoices(view, columnChoicesFrom(view, layout->headerState));
        // The sort of the view on show, unless the user has sorted already.
        ReleaseSortFilter& rows = results.rows();
        // Both views share one set of rows, so only the shown view's sort can be applied; a
        // negative column means there is no saved sort to apply.
        if (view == rows.releases().view() && !sortedByUser_ && layout->sortColumn >= 0)
            rows.sort(layout->sortColumn, layout->sortOrder);
    }
}

void PlaceKeeper::browsingReady() {
    if (!settings_.value(setting::RestoreLastPlace)) return;
    // Browsing may be ready before the store is: the wish is kept in listingWanted_, and the
    // loaded handler then opens the listing.
    if (!place_.isLoaded()) {
        listingWanted_ = true;
        return;
    }
    restoreListing();
}

void PlaceKeeper::restoreListing() {
    listingWanted_ = false;
    const std::optional<LastListing> last = place_.listing();
    // Nothing saved, or the user has chosen a listing already.
    if (!last || controller_.listing().kind || !controller_.categoryBoxEnabled()) return;
    const Listing& listing = last->listing;
    NavigationPanel& navigation = window_.navigation();
    if (listing.kind == Listing::Kind::Category) {
        const std::string firstPage = site_.category(listing.categoryIndex);
        // A category index for which the site gives no address opens nothing, and the navigation
        // panel is left untouched.
        if (firstPage.empty()) return;
        navigation.showListing(listing.categoryIndex, {});
        controller_.openListing({ListingKind::Category, firstPage, listing.categoryIndex, {}}, last->page);
        return;
    }
    if (listing.keyword.empty()) return;
    // The index -1 stands for no category, here and in the request below: a search is known by its
    // keyword alone.
    navigation.showListing(-1, QString::fromStdString(listing.keyword));
    controller_.openListing({ListingKind::Search, site_.search(listing.keyword), -1, listing.keyword},
                            last->page);
}

void PlaceKeeper::saveLayout(ReleaseView view) {
    const ResultArea& results = window_.results();
    const ReleaseSortFilter& rows = results.rows();
    // Starting from the stored layout keeps the sort of a view that is not on show, as only its
    // columns are replaced below.
    ViewLayout layout = place_.viewLayout(view).value_or(ViewLayout{});
    layout.headerState = columnChoicesText(results.list(view)->columnChoices(view));
    // The other view's sort follows this one's when it shows; it is saved then.
    if (view == rows.releases().view()) {
        layout.sortColumn = rows.sortColumn();
        layout.sortOrder = rows.sortOrder();
    }
    place_.setViewLayout(view, layout);
}

void PlaceKeeper::saveListing() {
    const ShownListing& shown = controller_.listing();
    if (!shown.kind) return;
    // Without a current page an empty text is stored, which restoreListing later hands to
    // openListing as the page.
    place_.setListing({storedListing(shown), shown.currentPage.value_or("")});
}

void PlaceKeeper::save() {
    // A pending delayed save is dropped, since both layouts are written right here.
    saveSoon_.stop();
    for (const ReleaseView view : kViews)
        saveLayout(view);
    // The normal place is stored even while the window is maximised, so that leaving the maximised
    // state in the next run gives back the earlier size.
    place_.setWindowGeometry(
        QByteArray::fromStdString(savedFrameText({normalPlace(window_), window_.isMaximized()})));
}

} // namespace pianta
