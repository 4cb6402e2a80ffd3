/*
 * Turns a category, a search, a paging step or a reload into a ListRequest and runs it along one
 * path: loadList chooses between the cache, the page fetched ahead and the site, runList reads and
 * parses on the runner, and finishList brings the result into the model, the status and the
 * listing. A change of view sends the held page through runList again without asking the site. The
 * order in finishList matters: the counts and the search notice read the model's new rows, and the
 * prefetch reads the listing's new page.
 */
#include "browse/listing/BrowseController.h"

#include "browse/releases/ReleaseModel.h"
#include "core/net/PageSource.h"
#include "core/rules/SearchKeyword.h"
#include "core/store/CacheAge.h"
#include "core/store/PageCache.h"
#include "core/store/PrefetchRule.h"
#include "core/text/ElapsedText.h"

namespace pianta {
namespace {

// Every listing's first page; its own address carries no page number.
constexpr double kFirstPageNumber = 1;

constexpr const char* kNoKeyword = "请输入关键字再点击搜索";
constexpr const char* kNothingFound = "没有相关内容";

// Whether a page number (as the site or a step gives it; "" for none) is the listing's first page: its
// number is 1 or less, or it has none.
bool isFirstPage(const std::string& number) {
    return number.empty() || !pageNumberLess(kFirstPageNumber, pageNumberValue(number));
}

} // namespace

BrowseController::BrowseController(SiteAddresses site, ReleaseModel& model, TaskRunner& runner,
                                   PageSource& pages, Clock& clock, std::chrono::milliseconds step,
                                   QObject* parent)
    : QObject(parent), site_(std::move(site)), model_(model), runner_(runner), pages_(pages), clock_(clock),
      pageHtml_(noPage()), categoryCooldown_(clock, step), searchCooldown_(clock, step) {
    for (Countdown* cooldown : {&categoryCooldown_, &searchCooldown_}) {
        // A step changes the count on show and the end unlocks the control, so both are told as a
        // change of navigation.
        connect(cooldown, &Countdown::stepped, this, &BrowseController::navigationChanged);
        connect(cooldown, &Countdown::finished, this, &BrowseController::navigationChanged);
    }
}

void BrowseController::setView(ReleaseView view) {
    if (view == view_) return;
    view_ = view;
    // A running load is parsed for the view it started with; it is parsed again once it is in.
    if (activity_ == Activity::LoadingList) return;
    // With no page held there is nothing to parse, so an empty page in the new view is set at
    // once, without a task.
    if (pageHtml_->empty() && model_.rowCount() == 0) {
        model_.setPage(ListPage{view, {}, false});
        return;
    }
    rebuild();
}

void BrowseController::setUnlocked(bool unlocked) {
    unlocked_ = unlocked;
    emit navigationChanged();
}

void BrowseController::useCache(PageCache& cache, Caching caching) {
    cache_ = &cache;
    // A second call replaces the prefetch together with whatever it held, as it is bound to one
    // cache.
    prefetch_ = std::make_unique<PagePrefetch>(cache, runner_, pages_);
    setCaching(caching);
}

void BrowseController::setCaching(Caching caching) {
    caching_ = caching;
    // With a maxAge of 0 loadList goes to the site even for the page fetched ahead, so holding one
    // would serve nothing.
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

// The two cooldowns are separate: a category load locks this box and leaves the search button
// free, and a search does the reverse.
bool BrowseController::categoryBoxEnabled() const {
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
    // listing_.buttons itself is not touched while a list loads, so a step that fails brings back
    // the same buttons.
    if (activity_ == Activity::LoadingList) return {};
    return listing_.buttons;
}

void BrowseController::chooseCategory(int index) {
    const std::string address = site_.category(index);
    if (address.empty() || !categoryBoxEnabled()) return;
    emit categoryChosen();
    // The old rows go before the load starts, but only once the choice has been accepted; a search
    // leaves them on show until its own page is in.
    model_.clear();
    openListing({ListingKind::Category, address, index, {}});
}

void BrowseController::search(const QString& typed) {
    if (!searchButtonEnabled()) return;
    const QString keyword = searchKeyword(typed);
    if (keyword.isEmpty()) {
        emit noticeRequested(QString::fromUtf8(kNoKeyword));
        return;
    }
    const QByteArray utf8 = keyword.toUtf8();
    // A view into utf8, which must stay alive until the listing has its own copy of the keyword.
    const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    openListing({ListingKind::Search, site_.search(bytes), -1, std::string(bytes)});
}

void BrowseController::openListing(ListingChoice listing, const std::string& page) {
    // What the listing is changes before its page is in, as runList reads the kind. The current
    // page, the page count and the buttons are still the former listing's until updateListing.
    listing_.kind = listing.kind;
    listing_.firstPage = listing.firstPage;
    listing_.category = listing.kind == ListingKind::Category ? listing.category : -1;
    listing_.keyword = listing.kind == ListingKind::Search ? std::move(listing.keyword) : std::string();
    // The first page has an address of its own; a page before it is the first.
    if (isFirstPage(page)) return loadList({std::move(listing.firstPage), ListPurpose::NewListing});
    // Page "2" comes here, while "", "0" and "1" have taken the branch above. Either way the load
    // counts as a new listing, with new counts.
    loadList({SiteAddresses::page(listing.firstPage, page), ListPurpose::OpenAt});
}

std::string BrowseController::stepAddress(PageStep step) const {
    // The number given for First is not used: an empty one stands in for it below, which leads to
    // the first page's own address.
    const std::string number = requestedPage(step, listing_.currentPage.value_or(""), listing_.pageCount);
    // Page 1 is the listing's first page, under its own address (one page, one cache entry); there is no
    // page before it: a step back from it (or from a page without a number) asks for the first page too.
    return isFirstPage(step == PageStep::First ? std::string() : number)
               ? listing_.firstPage
               : SiteAddresses::page(listing_.firstPage, number);
}

void BrowseController::page(PageStep step) {
    // The step is held to the same buttons the controls show, First and Previous sharing one pair
    // and the other steps the other, so a call from elsewhere can do no more than a click.
    const PagingButtons allowed = pagingEnabled();
    const bool backward = step == PageStep::First || step == PageStep::Previous;
    if (!listing_.kind || !(backward ? allowed.firstPair : allowed.lastPair)) return;
    loadList({stepAddress(step), ListPurpose::Step, step});
}

bool BrowseController::reloadEnabled() const {
    return activity_ != Activity::LoadingList && listing_.kind.has_value();
}

void BrowseController::reload() {
    if (!reloadEnabled()) return;
    // A failed load is repeated with its own purpose: a failed step still moves on to the page it
    // wanted, and a failed new listing still sets its counts.
    if (failed_) return loadList(*failed_, true);
    const std::string current = listing_.currentPage.value_or("");
    loadList({isFirstPage(current) ? listing_.firstPage : SiteAddresses::page(listing_.firstPage, current),
              ListPurpose::Reload},
             true);
}

void BrowseController::startLoad() {
    activity_ = Activity::LoadingList;
    status_.state = LoadState::Loading;
    status_.cacheAge.clear();
    // The note, the counts and the elapsed time of the former load stay in the status until this
    // load ends.
    loadStarted_ = clock_.steadyNow();
    emit statusChanged();
    emit navigationChanged();
}

// Emits nothing: the callers have more of the status to fill in before it is signalled.
void BrowseController::endLoad(const std::string& failure, const QString& note) {
    activity_ = Activity::Idle;
    status_.state = failure.empty() ? LoadState::Done : LoadState::Failed;
    status_.note = failure.empty() ? note : QString::fromStdString(failure);
    status_.elapsed = loadTime();
}

void BrowseController::loadList(ListRequest request, bool anew) {
    // Kept before request is moved on; finishList copies it to failed_ if the load fails, for
    // reload() to repeat.
    lastRequest_ = request;
    startLoad();
    // The stamp covers the wait for the cache or the prefetch, when no list task runs yet: an
    // answer arriving after another load or after stop() starts nothing.
    const Generation::Stamp load = loadGeneration_.advance();
    // Another page of the listing, or another listing: the page fetched ahead is no longer the next.
    const bool prefetched =
        prefetch_ && !prefetch_->address().empty() && prefetch_->address() == request.address;
    // A reload stays on the same page, so the page fetched ahead is still the next one and is
    // kept.
    if (prefetch_ && !prefetched && request.purpose != ListPurpose::Reload) prefetch_->cancel();
    if (!cache_ || anew || caching_.maxAge <= std::chrono::seconds(0)) return runList(std::move(request), {});
    // The request is captured by copy, as the lookup below still reads its address. An empty page
    // makes runList fetch it.
    auto show = [this, load, request](std::optional<HeldPage> page) {
        if (loadGeneration_.isCurrent(load)) runList(request, std::move(page));
    };
    if (prefetched) return prefetch_->take(std::move(show));
    cache_->lookUp(
        request.address, caching_.maxAge, this,
        [show = std::move(show)](std::optional<CachedPage> cached) { show(heldPage(std::move(cached))); });
}

void BrowseController::rebuild() {
    // startLoad is left out, so the status goes on describing the page's own load, and
    // lastRequest_ still names that load.
    activity_ = Activity::LoadingList;
    emit navigationChanged();
    runList({{}, ListPurpose::Rebuild}, HeldPage{pageHtml_, {}});
}

void BrowseController::runList(ListRequest request, std::optional<HeldPage> given) {
    // A rebuild is given its page too, but does not count as from the cache: no age is shown for
    // it. The fetch time is read here, before the text is moved out of given.
    const ListOrigin origin{given.has_value() && request.purpose != ListPurpose::Rebuild,
                            given ? given->fetchedAt : std::chrono::system_clock::time_point{}};
    ListRead read{request.address, view_, listing_.kind.value_or(ListingKind::Category),
                  request.purpose == ListPurpose::NewListing || request.purpose == ListPurpose::OpenAt,
                  given ? std::move(given->text) : nullptr};
    // Asked before read is moved into the task: with no page given, the site is about to be asked.
    if (!read.given) emit siteAsked(read.kind);
    // The task works on its own copy of the view and the kind, so a change made here meanwhile
    // does not reach the runner's thread; the view is compared once the result is back.
    listTask_ = runTask<LoadedList>(
        runner_, this,
        [read = std::move(read), &pages = pages_](std::stop_token stop) {
            return readList(read, pages, stop);
        },
        [this, request = std::move(request), origin](TaskOutcome<LoadedList> outcome) {
            finishList(std::move(outcome), request, origin);
        });
}

void BrowseController::finishList(TaskOutcome<LoadedList> outcome, const ListRequest& request,
                                  ListOrigin origin) {
    LoadedList loaded = outcome.value ? std::move(*outcome.value) : unreadList(outcome.error, view_);
    // Returns before failed_ is set, so a load that failed can still be tried again after a change
    // of view.
    if (request.purpose == ListPurpose::Rebuild) return showRebuilt(std::move(loaded));
    const bool failed = !loaded.failure.empty();
    failed_ = failed ? std::optional(lastRequest_) : std::nullopt;
    // A step or a reload that failed keeps the user's place: the rows, the page and the buttons stay
    // as they were, and the status says why.
    if (failed && (request.purpose == ListPurpose::Step || request.purpose == ListPurpose::Reload))
        return keepPlace(loaded.failure);
    // Read now, because showPage moves the page into the model.
    const ReleaseView parsedFor = loaded.page.view;
    showPage(loaded, request, origin);
    updateListing(loaded, request, origin.fromCache);
    emit statusChanged();
    // Needs the current page and count that updateListing has just set, and comes before
    // navigationChanged so that its listeners see the new prefetched address.
    if (!failed) prefetchNext();
    emit navigationChanged();
    if (!failed) emit pageShown(false);
    // The view changed while the page was on its way.
    if (parsedFor != view_) rebuild();
}

void BrowseController::showRebuilt(LoadedList loaded) {
    const ReleaseView parsedFor = loaded.page.view;
    model_.setPage(std::move(loaded.page));
    activity_ = Activity::Idle;
    emit navigationChanged();
    emit pageShown(true);
    // Only the view parsed for and the view now are compared: one switched away and back during
    // the parse needs no further rebuild.
    if (parsedFor != view_) rebuild();
}

void BrowseController::keepPlace(const std::string& failure) {
    endLoad(failure);
    emit statusChanged();
    emit navigationChanged();
    // setView leaves the rows alone during a load, so a view chosen while the failed load ran is
    // applied to the kept rows here.
    if (model_.view() != view_) rebuild();
}

void BrowseController::showPage(LoadedList& loaded, const ListRequest& request, ListOrigin origin) {
    // Taken from the page before it is moved into the model.
    const QString note = readingNote(loaded.page, loaded.truncated);
    model_.setPage(std::move(loaded.page));
    pageHtml_ = loaded.html;
    endLoad(loaded.failure, note);
    // Only a whole page is kept: a cut one is fetched again next time.
    const bool whole = loaded.failure.empty() && !loaded.truncated;
    // A page that came from the cache is not put again, so its fetch time stands.
    if (cache_ && !origin.fromCache && whole) cache_->put(request.address, *loaded.html);
    // cache_ needs no check here: fromCache is true only for pages that came through loadList's
    // cached ways, which it takes only with a cache set.
    status_.cacheAge =
        origin.fromCache ? QString::fromStdString(cacheAgeText(cache_->now() - origin.fetchedAt)) : QString();
}

void BrowseController::updateListing(const LoadedList& loaded, const ListRequest& request, bool fromCache) {
    listing_.currentPage = loaded.currentPage;
    if (request.purpose == ListPurpose::Step) {
        // The page count stays as the listing's opening gave it; a step changes only the current
        // page and the buttons.
        listing_.buttons =
            buttonsAfterStep(listing_.buttons, request.step, loaded.currentPage, listing_.pageCount);
        return;
    }
    // A reload ends here with only the current page updated: counts, buttons and cooldown belong
    // to a listing just opened.
    if (request.purpose != ListPurpose::NewListing && request.purpose != ListPurpose::OpenAt) return;
    listing_.pageCount = loaded.pageCount;
    const CountTexts counts = listingCountTexts(loaded.pageCount, std::to_string(model_.rowCount()));
    status_.releases = QString::fromStdString(counts.releases);
    status_.pages = QString::fromStdString(counts.pages);
    listing_.buttons = buttonsForNewListing(loaded.pageCount);
    // Opened past its first page: as though stepped there.
    if (request.purpose == ListPurpose::OpenAt)
        listing_.buttons =
            buttonsAfterStep(listing_.buttons, PageStep::Next, loaded.currentPage, loaded.pageCount);
    const ListingKind kind = listing_.kind.value_or(ListingKind::Category);
    // A failed load also leaves no rows, but its reason is in the status, so it is not told as a
    // search without results.
    if (kind == ListingKind::Search && loaded.failure.empty() && model_.rowCount() == 0)
        emit noticeRequested(QString::fromUtf8(kNothingFound));
    // The cooldowns spare the site: a page the program already held cost it nothing.
    if (!fromCache) startCooldown(kind);
}

QString BrowseController::loadTime() const {
    // Cut to whole milliseconds, not rounded: 1256.7 ms counts as 1256.
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.steadyNow() - loadStarted_);
    return QString::fromStdString(elapsedSecondsText(took.count()));
}

void BrowseController::startCooldown(ListingKind kind) {
    if (kind == ListingKind::Category)
        categoryCooldown_.start(kCategoryCooldownSteps);
    else
        searchCooldown_.start(kSearchCooldownSteps);
}

void BrowseController::prefetchNext() {
    if (!prefetch_ || !caching_.prefetch || caching_.maxAge <= std::chrono::seconds(0)) return;
    if (!pageToPrefetch(listing_.currentPage.value_or(""), listing_.pageCount)) return prefetch_->cancel();
    // The address is built just as page() builds it for Next, since loadList knows the page
    // fetched ahead by comparing the two addresses as text.
    prefetch_->start(stepAddress(PageStep::Next), caching_.maxAge);
}

void BrowseController::stop() {
    // Makes the answer of a cache lookup still on its way stale, so that it starts no new task
    // after the stop.
    loadGeneration_.advance();
    if (prefetch_) prefetch_->cancel();
    listTask_.cancel();
    categoryCooldown_.stop();
    searchCooldown_.stop();
    activity_ = Activity::Idle;
}

} // namespace pianta
