#pragma once
// The state of browsing: choosing a category, searching and paging. It owns the listing on show (its
// kind, first page, current page and page count), whether a list loads, the two cooldowns and the list
// load's status, as typed values, and decides what the navigation controls allow. Pages are downloaded
// and parsed on the task runner; the results come back here, one at a time: while a list loads, no
// other list load starts. A release's detail page and poster are the ReleaseLoader's.
//
// Given a page cache, a list page fetched a short while ago shows from it (its age in the status), every
// page fetched is put into it, and after a page shows the next page of the listing is fetched ahead
// (PagePrefetch) for as long as the user stays on the listing. reload() always fetches anew.

#include "core/async/Countdown.h"
#include "core/async/Task.h"
#include "core/parse/ListParsers.h"
#include "core/parse/PagerText.h"
#include "core/rules/PagingRules.h"
#include "core/site/SiteAddresses.h"
#include "core/store/Listing.h"

#include "gui/browse/PagePrefetch.h"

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
    enum class LoadState { None, Loading, Done, Failed };

    // The listing the paging buttons page through.
    struct Listing {
        std::optional<ListingKind> kind;        // none before the first category or search
        std::string firstPage;                  // its address
        int category = -1;                      // the category's entry, for a category listing
        std::string keyword;                    // the keyword searched, UTF-8, for a search listing
        std::string pageCount = "0";            // as its first page's pager gives it; "0" without a pager
        std::optional<std::string> currentPage; // as the page on show marks it
        PagingButtons buttons;
    };

    // What the status bar shows of the last load.
    struct Status {
        LoadState state = LoadState::None;
        QString note;     // Failed: why no page came; Done: what of the page could not be read, if anything
        QString elapsed;  // the last list load's own time, from the cache too ("1.25秒")
        QString releases; // the last listing's release count or estimate
        QString pages;    // the last listing's page count
        QString cacheAge; // Done from the cache: how old the page is ("缓存于 3 分钟前"); empty otherwise
    };

    // How the page cache is used.
    struct Caching {
        std::chrono::seconds maxAge{0}; // a page younger than this shows from the cache; 0: never
        bool prefetch = false;          // the next page of a listing is fetched ahead
    };

    // Countdown steps of the cooldowns, which follow a new listing's first page when it was fetched
    // (not when it came from the cache or ahead of the user).
    static constexpr int kCategoryCooldownSteps = 5;
    static constexpr int kSearchCooldownSteps = 10;

    // pages: where list pages come from. clock: the cooldowns' and the load times'. step: one step of the
    // cooldowns (a second; tests shorten it).
    BrowseController(SiteAddresses site, ReleaseModel& model, TaskRunner& runner, PageSource& pages,
                     Clock& clock, std::chrono::milliseconds step, QObject* parent = nullptr);

    // The view the lists show (the display mode). A page already held is parsed again for a new one.
    void setView(ReleaseView view);
    ReleaseView view() const { return view_; }
    // Whether the start-up has given the user the category box and the search.
    void setUnlocked(bool unlocked);
    // The cache pages show from and are put into (it must outlive the controller); none: every page is
    // downloaded.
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
    // Loads any listing from its first page; chooseCategory and search come here.
    void loadListing(ListingKind kind, std::string firstPage, int category = -1, std::string keyword = {});
    // Loads a listing at one of its pages ("" for its first), as a listing chosen anew would load.
    void openListingAt(ListingKind kind, std::string firstPage, int category, std::string keyword,
                       const std::string& page);
    // Stops everything that runs: the program is ending.
    void stop();

    Activity activity() const { return activity_; }
    const Listing& listing() const { return listing_; }
    const Status& status() const { return status_; }
    // The page on show as it came (for a rebuild in another view).
    const std::string& pageHtml() const;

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

  private:
    // A new listing's first page, a paging step, the page on show again, or the page held parsed for
    // another view.
    // OpenAt: a new listing at a page past its first.
    enum class ListPurpose { NewListing, OpenAt, Step, Reload, Rebuild };
    struct ListRequest {
        std::string address;
        ListPurpose purpose = ListPurpose::NewListing;
        PageStep step = PageStep::First;
    };
    struct LoadedList {
        std::shared_ptr<const std::string> html;
        ListPage page;
        std::string failure;
        bool truncated = false; // the body was cut at the cap: the rows and pager of its start only
        std::string currentPage;
        std::string pageCount;
    };

    // fresh: downloaded even when the cache holds the page.
    void loadList(std::string address, ListPurpose purpose, PageStep step = PageStep::First,
                  bool fresh = false);
    // Reads the page: the one given (from the cache, or held for a rebuild), else downloaded.
    void runList(std::string address, ListPurpose purpose, PageStep step, std::optional<HeldPage> given);
    void finishList(TaskOutcome<LoadedList> outcome, const std::string& address, ListPurpose purpose,
                    PageStep step, bool fromCache, std::chrono::system_clock::time_point fetchedAt);
    // The address a paging step asks for.
    std::string stepAddress(PageStep step) const;
    void prefetchNext();
    void startLoad(Activity activity);
    void endLoad(const std::string& failure, const QString& note = {});
    // The time since the list load began, as the status shows it.
    QString loadTime() const;
    void startCooldown(ListingKind kind);

    SiteAddresses site_;
    ReleaseModel& model_;
    TaskRunner& runner_;
    ReleaseView view_ = ReleaseView::Split;
    bool unlocked_ = false;
    Activity activity_ = Activity::Idle;
    Listing listing_;
    Status status_;
    std::shared_ptr<const std::string> pageHtml_;
    PageSource& pages_;
    Clock& clock_;
    Clock::SteadyTime loadStarted_;
    Countdown categoryCooldown_;
    Countdown searchCooldown_;
    TaskHandle listTask_;
    ListRequest lastRequest_;           // the latest list load but a rebuild
    std::optional<ListRequest> failed_; // that load, when it failed: what reload() tries again
    PageCache* cache_ = nullptr;
    Caching caching_;
    std::unique_ptr<PagePrefetch> prefetch_;
    int loads_ = 0; // counts list loads, so that a cache's late answer for one since stopped is dropped
};

// The listing on show as the store keys it.
Listing storedListing(const BrowseController::Listing& shown);

} // namespace pianta
