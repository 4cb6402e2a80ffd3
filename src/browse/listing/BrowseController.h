#pragma once
// The state of browsing: choosing a category, searching and paging. It owns the listing on show (its
// kind, first page, current page and page count), whether a list loads, the two cooldowns and the list
// load's status, as typed values, and decides what the navigation controls allow. Pages come from the
// page source and are parsed on the task runner; the results come back here, one at a time: while a
// list loads, no other list load starts. A release's detail page and poster are the DetailLoader's and
// the PosterLoader's.
//
// Given a page cache, a list page fetched a short while ago shows from it (its age in the status), every
// page fetched is put into it, and after a page shows the next page of the listing is fetched ahead
// (PagePrefetch) for as long as the user stays on the listing. reload() always fetches anew.

#include "browse/listing/ListLoad.h"
#include "browse/listing/ListStatus.h"
#include "browse/listing/PagePrefetch.h"
#include "browse/listing/ShownListing.h"
#include "core/async/Clock.h"
#include "core/async/Countdown.h"
#include "core/async/Generation.h"
#include "core/async/Task.h"
#include "core/site/SiteAddresses.h"
#include "core/site/SiteCooldowns.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace pianta {

class PageCache;
class PageSource;
class ReleaseModel;

class BrowseController : public QObject {
    Q_OBJECT

  public:
    enum class Activity { Idle, LoadingList };

    // How the page cache is used.
    struct Caching {
        std::chrono::seconds maxAge{0}; // a page younger than this shows from the cache; 0: never
        bool prefetch = false;          // the next page of a listing is fetched ahead
    };

    // The cooldowns count whole seconds down (the step given is a second in the program); they follow a
    // new listing's first page when it was fetched (not when it came from the cache or ahead of the user).
    static constexpr int kCategoryCooldownSteps =
        static_cast<int>(kCategoryCooldown / std::chrono::seconds(1));
    static constexpr int kSearchCooldownSteps = static_cast<int>(kSearchCooldown / std::chrono::seconds(1));

    // pages: where list pages come from. clock: the cooldowns' and the load times'. step: one step of the
    // cooldowns (a second; window tests shorten it).
    BrowseController(SiteAddresses site, ReleaseModel& model, TaskRunner& runner, PageSource& pages,
                     Clock& clock, std::chrono::milliseconds step, QObject* parent = nullptr);

    // The view the lists show (the display mode). A page already held is parsed again for a new one.
    void setView(ReleaseView view);
    ReleaseView view() const { return view_; }
    // Whether the start-up has given the user the category box and the search.
    void setUnlocked(bool unlocked);
    // The cache pages show from and are put into (it must outlive the controller); none: every page is
    // fetched.
    void useCache(PageCache& cache, Caching caching);
    void setCaching(Caching caching);
    // Lets go of the page fetched ahead (the cache was cleared).
    void dropPrefetched();
    // The address of the page fetched ahead or on its way; empty when none.
    std::string prefetchedAddress() const;
    // Whether that page is in (下一页 shows it at once).
    bool prefetchReady() const;

    void chooseCategory(int index);
    // The keyword as typed; the blanks around it are not sent, and one of blanks only is told off as
    // an empty one.
    void search(const QString& typed);
    void page(PageStep step);
    // Loads the page on show again, never from the cache; after a failed load, tries that load again.
    void reload();
    // Whether reload() would load anything now.
    bool reloadEnabled() const;
    // Opens a listing at one of its pages ("" or one before the second: its first page), as a listing
    // chosen anew opens; chooseCategory and search come here, and so does the place restored at start.
    void openListing(ListingChoice listing, const std::string& page = {});
    // Stops everything that runs: the program is ending.
    void stop();

    Activity activity() const { return activity_; }
    const ShownListing& listing() const { return listing_; }
    const ListStatus& status() const { return status_; }
    // The page on show as it came (for a rebuild in another view).
    const std::string& pageHtml() const { return *pageHtml_; }

    // What the navigation controls allow now.
    bool categoryBoxEnabled() const;
    // The cooldown steps still to come while the category box is locked after a load.
    std::optional<int> categoryCooldown() const;
    bool searchEnabled() const { return unlocked_; }
    bool searchButtonEnabled() const;
    std::optional<int> searchCooldown() const;
    PagingButtons pagingEnabled() const;

  signals:
    // What the navigation controls allow or show changed.
    void navigationChanged();
    void statusChanged();
    // A category was chosen: the listing on show goes (and the preview with it).
    void categoryChosen();
    // A page's rows are in the model: a page the site gave (rebuilt false), or the page on show parsed
    // again for the other view.
    void pageShown(bool rebuilt);
    // Something to tell the user in a notice box.
    void noticeRequested(const QString& text);
    // A list page of that kind is asked of the site now (not from the cache): its cooldown starts.
    void siteAsked(pianta::ListingKind kind);

  private:
    // A new listing's first page, a new listing at a page past its first, a paging step, the page on
    // show again, or the page held parsed for another view.
    enum class ListPurpose { NewListing, OpenAt, Step, Reload, Rebuild };
    struct ListRequest {
        std::string address;
        ListPurpose purpose = ListPurpose::NewListing;
        PageStep step = PageStep::First;
    };
    // Where a page came from: the cache (or the prefetch), fetched at that time, or the site just now.
    struct ListOrigin {
        bool fromCache = false;
        std::chrono::system_clock::time_point fetchedAt;
    };

    // anew: fetched even when the cache holds the page.
    void loadList(ListRequest request, bool anew = false);
    // Parses the page on show again for the view.
    void rebuild();
    // Reads the page: the one given (from the cache, or held for a rebuild), else fetched.
    void runList(ListRequest request, std::optional<HeldPage> given);
    void finishList(TaskOutcome<LoadedList> outcome, const ListRequest& request, ListOrigin origin);
    // What finishList does, in turn: the page on show parsed for another view; a step or reload that
    // failed, which keeps the user's place; the rows, the status and the cache; the listing's state.
    void showRebuilt(LoadedList loaded);
    void keepPlace(const std::string& failure);
    void showPage(LoadedList& loaded, const ListRequest& request, ListOrigin origin);
    void updateListing(const LoadedList& loaded, const ListRequest& request, bool fromCache);
    // The address a paging step asks for.
    std::string stepAddress(PageStep step) const;
    void prefetchNext();
    void startLoad();
    void endLoad(const std::string& failure, const QString& note = {});
    // The time since the list load began, as the status shows it.
    QString loadTime() const;
    void startCooldown(ListingKind kind);

    SiteAddresses site_;
    ReleaseModel& model_;
    TaskRunner& runner_;
    PageSource& pages_;
    Clock& clock_;
    ReleaseView view_ = ReleaseView::Split;
    bool unlocked_ = false;
    Activity activity_ = Activity::Idle;
    ShownListing listing_;
    ListStatus status_;
    std::shared_ptr<const std::string> pageHtml_;
    Clock::SteadyTime loadStarted_;
    Countdown categoryCooldown_;
    Countdown searchCooldown_;
    TaskHandle listTask_;
    ListRequest lastRequest_;           // the latest list load but a rebuild
    std::optional<ListRequest> failed_; // that load, when it failed: what reload() tries again
    PageCache* cache_ = nullptr;
    Caching caching_;
    std::unique_ptr<PagePrefetch> prefetch_;
    // Advanced by every list load, so that a cache's late answer for one since replaced is dropped.
    Generation loadGeneration_;
};

} // namespace pianta
