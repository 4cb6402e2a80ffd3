/*
 * Runs the list loads behind choosing a category, searching, paging and reloading, and keeps what
 * the panel and the status bar show of them. A load passes through loadList(), which looks for a
 * page already held, runList(), which fetches if need be and parses on the task runner, and
 * finishList(), which fills the model and then updates the listing, the buttons and the status.
 * The listing's kind and first address are set before a load starts, its current page, page count
 * and buttons only when it ends. A change of view goes the same way as a rebuild, which parses the
 * held page and downloads nothing.
 */
#include "gui/browse/BrowseController.h"

#include "core/net/FetchTexts.h"
#include "core/net/PageSource.h"
#include "core/rules/SearchKeyword.h"
#include "core/store/CacheAge.h"
#include "core/store/PageCache.h"
#include "core/store/PrefetchRule.h"
#include "core/text/ElapsedText.h"
#include "gui/results/ReleaseModel.h"

#include <QStringList>

namespace pianta {
namespace {

// Every listing's first page; its own address carries no page number.
constexpr double kFirstPageNumber = 1;

constexpr const char* kNoKeyword = "请输入关键字再点击搜索";
constexpr const char* kNothingFound = "没有相关内容";
// Pane 1's tip when a page was read only in part.
constexpr const char* kPageIncomplete = "页面有部分内容无法读取，列表可能不全";
constexpr const char* kPageCapped = "页面行数超过上限，只列出前 %1 行";

// What the status says of a page that was not read in full; empty when it was.
QString readingNote(const ListPage& page, bool truncated) {
    // The three conditions are independent: a page both cut and capped gives two notes, joined by
    // a full-width semicolon.
    QStringList notes;
    if (truncated) notes << QString::fromUtf8(fetchText::kPageCut);
    if (page.capped) notes << QString::fromUtf8(kPageCapped).arg(kMaxRowsPerPage);
    if (page.incomplete) notes << QString::fromUtf8(kPageIncomplete);
    return notes.join(QStringLiteral("；"));
}

// Whether a page number (as the site or a step gives it; "" for none) is the listing's first page: its
// number is 1 or less, or it has none.
bool isFirstPage(const std::string& number) {
    // For "2", pageNumberLess(1, 2) holds, so it is not the first page; for "1" and "0" it does
    // not, so they are. The empty text is settled before pageNumberValue() sees it.
    return number.empty() || !pageNumberLess(kFirstPageNumber, pageNumberValue(number));
}

// One shared empty string stands for "no page", so pageHtml_ is never null and pageHtml() can
// dereference it without a check.
std::shared_ptr<const std::string> noPage() {
    static const auto empty = std::make_shared<const std::string>();
    return empty;
}

} // namespace

// A listing without a kind takes the category branch too, with category -1, so a caller that must
// tell "nothing chosen yet" has to look at kind first.
Listing storedListing(const BrowseController::Listing& shown) {
    if (shown.kind == ListingKind::Search) return Listing::search(shown.keyword);
    return Listing::category(shown.category);
}

// The model, runner, page source and clock are kept by reference and must outlive the controller.
BrowseController::BrowseController(SiteAddresses site, ReleaseModel& model, TaskRunner& runner,
                                   PageSource& pages, Clock& clock, std::chrono::milliseconds step,
                                   QObject* parent)
    : QObject(parent), site_(std::move(site)), model_(model), runner_(runner), pageHtml_(noPage()),
      pages_(pages), clock_(clock), categoryCooldown_(clock, step), searchCooldown_(clock, step) {
    // A step changes what the controls show and the end changes what they allow. Both go out as
    // navigationChanged, and the listener reads the values back through the getters.
    for (Countdown* cooldown : {&categoryCooldown_, &searchCooldown_}) {
        connect(cooldown, &Countdown::stepped, this, &BrowseController::navigationChanged);
        connect(cooldown, &Countdown::finished, this, &BrowseController::navigationChanged);
    }
}

const std::string& BrowseController::pageHtml() const {
    return *pageHtml_;
}

void BrowseController::setView(ReleaseView view) {
    if (view == view_) return;
    view_ = view;
    // A running load is parsed for the view it started with; it is parsed again once it is in.
    if (activity_ == Activity::LoadingList) return;
    // With no text held and no rows there is nothing to parse: the model only gets an empty page
    // of the new view, without a task.
    if (pageHtml_->empty() && model_.rowCount() == 0) {
        model_.setPage(ListPage{view, {}, false});
        return;
    }
    loadList({}, ListPurpose::Rebuild);
}

void BrowseController::setUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    emit navigationChanged();
}

void BrowseController::useCache(PageCache& cache, Caching caching) {
    cache_ = &cache;
    // The prefetch exists exactly when a cache does. It is made before setCaching(), which may
    // have to cancel it.
    prefetch_ = std::make_unique<PagePrefetch>(cache, runner_, pages_);
    setCaching(caching);
}

void BrowseController::setCaching(Caching caching) {
    caching_ = caching;
    // Settings that rule out fetching ahead also let go of what was fetched so far. Turning it on
    // starts nothing by itself: the next fetch ahead follows the next page that shows.
    if (prefetch_ && (!caching_.prefetch || caching_.maxAge <= std::chrono::seconds(0))) prefetch_->cancel();
}

void BrowseController::dropPrefetched() {
    if (prefetch_) prefetch_->cancel();
}

std::string BrowseController::prefetchedAddress() const {
    return prefetch_ ? prefetch_->address() : std::string();
}

bool BrowseController::prefetchReady() const {
    return prefetch_ && prefetch_->holding();
}

bool BrowseController::categoryBoxEnabled() const {
    // chooseCategory() asks this as well, so a choice that arrives while the box is locked is
    // dropped and not queued.
    return unlocked_ && activity_ != Activity::LoadingList && !categoryCooldown_.isRunning();
}

std::optional<int> BrowseController::categoryCooldown() const {
    if (!categoryCooldown_.isRunning()) return std::nullopt;
    return categoryCooldown_.remaining();
}

bool BrowseController::searchButtonEnabled() const {
    return unlocked_ && activity_ != Activity::LoadingList && !searchCooldown_.isRunning();
}

std::optional<int> BrowseController::searchCooldown() const {
    if (!searchCooldown_.isRunning()) return std::nullopt;
    return searchCooldown_.remaining();
}

PagingButtons BrowseController::pagingEnabled() const {
    // The stored buttons are only masked during a load, not overwritten, so a step that fails
    // finds them as they were.
    if (activity_ == Activity::LoadingList) return {};
    return listing_.buttons;
}

void BrowseController::chooseCategory(int index) {
    const std::string address = site_.category(index);
    if (address.empty() || !categoryBoxEnabled()) return;
    // The signal goes out while the old rows are still in the model; they are cleared right after
    // it. search() does not clear them: its old rows stay until finishList() sets the new page.
    emit categoryChosen();
    model_.clear();
    loadListing(ListingKind::Category, address, index);
}

void BrowseController::search(const QString& typed) {
    if (!searchButtonEnabled()) return;
    const QString keyword = searchKeyword(typed);
    if (keyword.isEmpty()) {
        emit noticeRequested(QString::fromUtf8(kNoKeyword));
        return;
    }
    // Kept in a named variable because the string_view passed to site_.search() points into its
    // bytes.
    const QByteArray utf8 = keyword.toUtf8();
    loadListing(ListingKind::Search,
                site_.search(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))), -1,
                utf8.toStdString());
}

void BrowseController::loadListing(ListingKind kind, std::string firstPage, int category,
                                   std::string keyword) {
    openListingAt(kind, std::move(firstPage), category, std::move(keyword), {});
}

void BrowseController::openListingAt(ListingKind kind, std::string firstPage, int category,
                                     std::string keyword, const std::string& page) {
    // The listing is renamed before its load starts. Its current page, page count and buttons are
    // still those of the listing before until finishList() replaces them, which it also does when
    // this load fails.
    listing_.kind = kind;
    listing_.firstPage = firstPage;
    listing_.category = kind == ListingKind::Category ? category : -1;
    listing_.keyword = kind == ListingKind::Search ? std::move(keyword) : std::string();
    // The first page has an address of its own; a page before it is the first.
    if (isFirstPage(page)) return loadList(std::move(firstPage), ListPurpose::NewListing);
    loadList(SiteAddresses::page(firstPage, page), ListPurpose::OpenAt);
}

std::string BrowseController::stepAddress(PageStep step) const {
    // First needs no number: the empty text put in its place below already counts as the first
    // page. If requestedPage() gives "1", the result is listing_.firstPage itself; for "3" it is
    // the address SiteAddresses::page() builds from it.
    const std::string number = requestedPage(step, listing_.currentPage.value_or(""), listing_.pageCount);
    // Page 1 is the listing's first page, under its own address (one page, one cache entry); there is no
    // page before it: a step back from it (or from a page without a number) asks for the first page too.
    return isFirstPage(step == PageStep::First ? std::string() : number)
               ? listing_.firstPage
               : SiteAddresses::page(listing_.firstPage, number);
}

void BrowseController::page(PageStep step) {
    // First and Previous share one flag, Next and Last the other, the same flags the panel enables
    // its buttons by.
    const PagingButtons allowed = pagingEnabled();
    const bool backward = step == PageStep::First || step == PageStep::Previous;
    if (!listing_.kind || !(backward ? allowed.firstPair : allowed.lastPair)) return;
    loadList(stepAddress(step), ListPurpose::Step, step);
}

bool BrowseController::reloadEnabled() const {
    return activity_ != Activity::LoadingList && listing_.kind.has_value();
}

void BrowseController::reload() {
    if (!reloadEnabled()) return;
    if (failed_) {
        // The retry keeps its purpose and step: a failed Next is still a step, so the buttons come
        // out as after a Next, and a failed new listing still has its page count read. It is a
        // copy, as failed_ changes when the load ends.
        const ListRequest retry = *failed_;
        loadList(retry.address, retry.purpose, retry.step, true);
        return;
    }
    const std::string current = listing_.currentPage.value_or("");
    loadList(isFirstPage(current) ? listing_.firstPage : SiteAddresses::page(listing_.firstPage, current),
             ListPurpose::Reload, PageStep::First, true);
}

void BrowseController::startLoad(Activity activity) {
    activity_ = activity;
    status_.state = LoadState::Loading;
    // The age belongs to the page before. The note and the elapsed time stay until the load ends.
    status_.cacheAge.clear();
    // Taken before the cache is asked, so loadTime() includes the lookup.
    loadStarted_ = clock_.steadyNow();
    emit statusChanged();
    emit navigationChanged();
}

// An empty failure means success. No signal is sent from here: the callers first fill in the
// elapsed time and the other fields, then emit statusChanged, so a listener sees a complete
// status.
void BrowseController::endLoad(const std::string& failure, const QString& note) {
    activity_ = Activity::Idle;
    status_.state = failure.empty() ? LoadState::Done : LoadState::Failed;
    status_.note = failure.empty() ? note : QString::fromStdString(failure);
}

void BrowseController::loadList(std::string address, ListPurpose purpose, PageStep step, bool fresh) {
    if (purpose == ListPurpose::Rebuild) {
        // Marks the controller busy so that no other list load starts during the parse. The
        // status, lastRequest_ and the page fetched ahead are left alone.
        activity_ = Activity::LoadingList;
        emit navigationChanged();
        return runList({}, purpose, step, HeldPage{pageHtml_, {}});
    }
    lastRequest_ = {address, purpose, step};
    startLoad(Activity::LoadingList);
    const int load = ++loads_;
    // Another page of the listing, or another listing: the page fetched ahead is no longer the next.
    const bool prefetched = prefetch_ && !prefetch_->address().empty() && prefetch_->address() == address;
    // A reload stays on its page, so the page fetched ahead is still the next one and is kept.
    if (prefetch_ && !prefetched && purpose != ListPurpose::Reload) prefetch_->cancel();
    if (!cache_ || fresh || caching_.maxAge <= std::chrono::seconds(0))
        return runList(std::move(address), purpose, step, {});
    // The answer may come later. If stop() has raised loads_ from, say, 4 to 5 by then, the answer
    // for load 4 is dropped. An answer without a page makes runList() download the address.
    auto show = [this, load, address, purpose, step](std::optional<HeldPage> page) {
        if (load == loads_) runList(address, purpose, step, std::move(page));
    };
    if (prefetched) return prefetch_->take(std::move(show));
    cache_->lookUp(
        address, caching_.maxAge, this,
        [show = std::move(show)](std::optional<CachedPage> cached) { show(heldPage(std::move(cached))); });
}

void BrowseController::runList(std::string address, ListPurpose purpose, PageStep step,
                               std::optional<HeldPage> given) {
    const ListingKind kind = listing_.kind.value_or(ListingKind::Category);
    const ReleaseView view = view_;
    // True for a page fetched ahead as well as for a cached one, since both arrive through show.
    // finishList() then does not store it again, shows its age and starts no cooldown.
    const bool fromCache = given.has_value() && purpose != ListPurpose::Rebuild;
    const std::chrono::system_clock::time_point fetchedAt =
        given ? given->fetchedAt : std::chrono::system_clock::time_point{};
    std::shared_ptr<const std::string> held = given ? std::move(given->text) : nullptr;
    // The work gets copies of the purpose, kind and view and reads no member of the controller but
    // pages_, so a setView() meanwhile cannot mix two views in one page.
    listTask_ = runTask<LoadedList>(
        runner_, this,
        [address, purpose, kind, view, held = std::move(held), &pages = pages_](std::stop_token stop) {
            LoadedList loaded;
            // Tested for null, not for emptiness: a rebuild of the shared empty page parses an
            // empty text and does not try to download an empty address.
            if (held) {
                loaded.html = held;
            } else {
                FetchedPage fetched = pages.page(address, stop);
                loaded.failure = std::move(fetched.failure);
                loaded.truncated = fetched.truncated;
                loaded.html = std::make_shared<const std::string>(std::move(fetched.text));
            }
            loaded.page = parseListPage(*loaded.html, view);
            loaded.currentPage = readCurrentPage(*loaded.html);
            // For a step or a reload the count stays empty here, and finishList() goes on with the
            // one in listing_.
            if (purpose == ListPurpose::NewListing || purpose == ListPurpose::OpenAt)
                loaded.pageCount = readPageCount(*loaded.html, kind);
            return loaded;
        },
        [this, address, purpose, step, fromCache, fetchedAt](TaskOutcome<LoadedList> outcome) {
            finishList(std::move(outcome), address, purpose, step, fromCache, fetchedAt);
        });
}

void BrowseController::finishList(TaskOutcome<LoadedList> outcome, const std::string& address,
                                  ListPurpose purpose, PageStep step, bool fromCache,
                                  std::chrono::system_clock::time_point fetchedAt) {
    LoadedList loaded;
    if (outcome.value) {
        loaded = std::move(*outcome.value);
    } else {
        // No page and nothing parsed: as a page that could not be fetched.
        loaded.html = noPage();
        loaded.failure = outcome.error;
        // Set to the current view, so the comparison at the end of the method sees no reason for a
        // rebuild.
        loaded.page.view = view_;
        loaded.currentPage = readCurrentPage({});
        loaded.pageCount = "0";
    }
    // A rebuild says nothing about the last download: a failed one stays on record through a
    // change of view, and reload() still tries it again.
    if (purpose != ListPurpose::Rebuild) {
        if (loaded.failure.empty())
            failed_.reset();
        else
            failed_ = lastRequest_;
    }
    // A step or a reload that failed keeps the user's place: the rows, the page and the buttons stay
    // as they were, and the status says why.
    if (!loaded.failure.empty() && (purpose == ListPurpose::Step || purpose == ListPurpose::Reload)) {
        endLoad(loaded.failure);
        status_.elapsed = loadTime();
        emit statusChanged();
        emit navigationChanged();
        // setView() leaves a change made during a load to the load's end. The rows kept are still
        // of the old view, so the page held is parsed again here.
        if (model_.view() != view_) loadList({}, ListPurpose::Rebuild);
        return;
    }
    // The view and the note are read first, because the page is moved into the model just below.
    const ReleaseView parsedFor = loaded.page.view;
    const QString readingNoteText = readingNote(loaded.page, loaded.truncated);
    model_.setPage(std::move(loaded.page));

    if (purpose == ListPurpose::Rebuild) {
        activity_ = Activity::Idle;
    } else {
        // A new listing that failed comes here too, so the held page stops being the former
        // listing's.
        pageHtml_ = loaded.html;
        endLoad(loaded.failure, readingNoteText);
        status_.elapsed = loadTime();
        // Only a whole page is kept: a cut one is fetched again next time.
        const bool whole = loaded.failure.empty() && !loaded.truncated;
        if (cache_ && !fromCache && whole) cache_->put(address, *loaded.html);
        // cache_ is not null when fromCache is true: loadList() hands on a held page only after
        // its check of cache_.
        status_.cacheAge =
            fromCache ? QString::fromStdString(cacheAgeText(cache_->now() - fetchedAt)) : QString();
        listing_.currentPage = loaded.currentPage;
        if (purpose == ListPurpose::NewListing || purpose == ListPurpose::OpenAt) {
            listing_.pageCount = loaded.pageCount;
            // Counts the model's rows, so setPage() must have run before.
            const CountTexts counts = listingCountTexts(loaded.pageCount, std::to_string(model_.rowCount()));
            status_.releases = QString::fromStdString(counts.releases);
            status_.pages = QString::fromStdString(counts.pages);
            listing_.buttons = buttonsForNewListing(loaded.pageCount);
            // Opened past its first page: as though stepped there.
            if (purpose == ListPurpose::OpenAt)
                listing_.buttons =
                    buttonsAfterStep(listing_.buttons, PageStep::Next, loaded.currentPage, loaded.pageCount);
            // A search that failed gives no notice of an empty result; the status carries its
            // reason.
            const ListingKind kind = listing_.kind.value_or(ListingKind::Category);
            if (kind == ListingKind::Search && loaded.failure.empty() && model_.rowCount() == 0)
                emit noticeRequested(QString::fromUtf8(kNothingFound));
            // The cooldowns spare the site: a page the program already held cost it nothing.
            if (!fromCache) startCooldown(kind);
        } else if (purpose == ListPurpose::Step) {
            // Uses the count kept since the listing was opened. A reload enters neither branch and
            // keeps its count and buttons.
            listing_.buttons =
                buttonsAfterStep(listing_.buttons, step, loaded.currentPage, listing_.pageCount);
        }
        emit statusChanged();
        // Must follow the updates of the current page and the page count, from which the next page
        // is worked out.
        if (loaded.failure.empty()) prefetchNext();
    }
    emit navigationChanged();
    if (purpose == ListPurpose::Rebuild || loaded.failure.empty())
        emit pageShown(purpose == ListPurpose::Rebuild);
    // The view changed while the page was on its way.
    if (parsedFor != view_) loadList({}, ListPurpose::Rebuild);
}

QString BrowseController::loadTime() const {
    return QString::fromStdString(elapsedSecondsText(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.steadyNow() - loadStarted_).count()));
}

// With steps of a second, a category load holds its box for five seconds and a search its button
// for ten; neither holds back the other control.
void BrowseController::startCooldown(ListingKind kind) {
    if (kind == ListingKind::Category)
        categoryCooldown_.start(kCategoryCooldownSteps);
    else
        searchCooldown_.start(kSearchCooldownSteps);
}

void BrowseController::prefetchNext() {
    if (!prefetch_ || !caching_.prefetch || caching_.maxAge <= std::chrono::seconds(0)) return;
    if (!pageToPrefetch(listing_.currentPage.value_or(""), listing_.pageCount)) return prefetch_->cancel();
    // The same address page() asks for on Next, which is how loadList() recognises the page
    // fetched ahead when the user steps on.
    prefetch_->start(stepAddress(PageStep::Next), caching_.maxAge);
}

void BrowseController::stop() {
    // Raised before anything is cancelled, so a lookup's answer that still arrives no longer
    // reaches runList().
    ++loads_;
    if (prefetch_) prefetch_->cancel();
    listTask_.cancel();
    categoryCooldown_.stop();
    searchCooldown_.stop();
    activity_ = Activity::Idle;
}

} // namespace pianta
