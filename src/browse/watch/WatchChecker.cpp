/*
 * Runs the watch list's checks one at a time. arm() sets a timer for the schedule's next check,
 * fire() starts it, and readPage, pageRead and pageSeen go round for each page until finishCheck
 * or failCheck hands the result to keep(), which arms the next check and stores this one. running_
 * holds the check under way, and while it is set arm() does nothing, because the same timer then
 * serves the waits between pages. Late store answers are told apart by checkNumber_.
 */
#include "browse/watch/WatchChecker.h"

#include "browse/listing/ListLoad.h"
#include "browse/watch/WatchSender.h"
#include "core/net/PageSource.h"
#include "core/parse/ReleaseCells.h"
#include "core/store/WatchListStore.h"
#include "core/watch/WatchRules.h"

#include <QStringList>

#include <algorithm>
#include <charconv>

namespace pianta {
namespace {

// The item's record says why its last check failed; these are the reasons the site did not give.
constexpr const char* kStoreCannotTell = "订阅记录无法读取";

// Reads the leading digits: "12" and "12 x" give 12. An empty text, one that starts with no
// number, a negative number or one too large for int gives 0.
int pageCountOf(const std::string& text) {
    int count = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), count);
    return result.ec == std::errc() ? std::max(count, 0) : 0;
}

// Rounds up, so that the timer is not set short of the planned time: 1.2 ms becomes 2 ms. A time
// already past gives 0.
std::chrono::milliseconds delayUntil(WatchTime at, WatchTime now) {
    return std::max(std::chrono::milliseconds(0), std::chrono::ceil<std::chrono::milliseconds>(at - now));
}

QStringList shownCells(const Release& release, bool translated) {
    QStringList cells;
    for (const std::string& cell : releaseCells(release, 1, ReleaseView::Split, translated))
        cells << QString::fromStdString(cell);
    return cells;
}

// The quality a rule ranks: the tag, or the whole name where the name did not split.
std::string_view rankedQuality(const Release& release) {
    // The view points into release and must not outlive it.
    return release.quality.empty() ? std::string_view(release.title) : std::string_view(release.quality);
}

} // namespace

std::string firstPageOf(const SiteAddresses& site, const Listing& item) {
    return item.kind == Listing::Kind::Search ? site.search(item.keyword) : site.category(item.categoryIndex);
}

WatchChecker::WatchChecker(SiteAddresses site, WatchListStore& store, PageSource& pages, TaskRunner& runner,
                           Clock& clock, QObject* parent)
    : QObject(parent), site_(std::move(site)), store_(store), pages_(pages), runner_(runner), clock_(clock) {
    // The store may load before or after start(). Until both have happened these handlers and
    // start() leave the schedule alone; whichever comes second brings the items in.
    connect(&store_, &WatchListStore::changed, this, [this] {
        if (!started_ || stopped_ || !store_.isLoaded()) return;
        syncItems();
        arm();
    });
    connect(&store_, &WatchListStore::loaded, this, [this] {
        if (!started_ || stopped_) return;
        syncItems();
        arm();
    });
}

WatchChecker::~WatchChecker() {
    stop();
}

void WatchChecker::start() {
    if (started_ || stopped_) return;
    started_ = true;
    if (!store_.isLoaded()) return;
    syncItems();
    arm();
}

void WatchChecker::stop() {
    if (stopped_) return;
    stopped_ = true;
    // A store answer still on its way carries the old number and is dropped when it comes.
    ++checkNumber_;
    timer_.stop();
    nextAt_.reset();
    pageTask_.cancel();
    // The schedule was told that a check started, so it must also hear that this one ended without
    // an outcome.
    if (running_) schedule_.checkStopped();
    running_.reset();
}

void WatchChecker::useSender(WatchSender& sender) {
    sender_ = &sender;
    // arm() plans nothing while the sender is not ready, so this signal is what sets the checks
    // going again.
    connect(sender_, &WatchSender::becameReady, this, &WatchChecker::arm);
    arm();
}

void WatchChecker::setInterval(std::chrono::minutes interval) {
    schedule_.setInterval(interval);
    arm();
}

void WatchChecker::userRequested(ListingKind kind) {
    schedule_.userRequested(kind, clock_.now());
    arm();
}

void WatchChecker::setUserLoading(bool loading) {
    if (loading == userLoading_) return;
    userLoading_ = loading;
    // The schedule must know first: nextPage below asks it for a time and would otherwise be told
    // to keep waiting.
    schedule_.setUserLoading(loading);
    // A page of a check waits for the user's load to end, as a new check does.
    if (!loading && running_ && running_->pageWaiting > 0) return nextPage(running_->pageWaiting);
    arm();
}

// Brings the schedule in line with the store. With A and B followed and B and C stored, C is
// followed, A is unfollowed and B is left as it is.
void WatchChecker::syncItems() {
    std::set<std::string> inStore;
    for (const WatchItem& item : store_.items()) {
        const std::string key = item.listing.key();
        inStore.insert(key);
        // insert reports true for a key not yet followed, so an item already in the schedule is
        // not followed again with the store's record.
        if (followed_.insert(key).second) schedule_.follow(item.listing, item.record);
    }
    for (auto it = followed_.begin(); it != followed_.end();) {
        if (inStore.contains(*it)) {
            ++it;
            continue;
        }
        if (const auto listing = Listing::fromKey(*it)) schedule_.unfollow(*listing);
        // erase returns the next iterator; the erased one must not be advanced.
        it = followed_.erase(it);
    }
}

void WatchChecker::arm() {
    // During a check the timer belongs to nextPage, and stopping it here would leave the check
    // hanging.
    if (!started_ || stopped_ || running_ || (sender_ && !sender_->ready())) return;
    timer_.stop();
    const WatchTime now = clock_.now();
    const std::optional<PlannedCheck> plan = schedule_.next(now);
    nextAt_ = plan ? std::optional(plan->at) : std::nullopt;
    if (!plan) return;
    timer_ = clock_.startTimer(delayUntil(plan->at, now), this, [this] { fire(); });
}

void WatchChecker::fire() {
    const WatchTime now = clock_.now();
    const std::optional<PlannedCheck> plan = schedule_.next(now);
    // The plan is asked for anew, as it may have moved since the timer was set; a check not yet
    // due is armed again.
    if (!plan || plan->at > now) return arm();
    const WatchItem* item = store_.item(plan->item);
    const std::string first = firstPageOf(site_, plan->item);
    if (!item || first.empty()) {
        // Gone from the store since the schedule last heard: it goes from the schedule too.
        syncItems();
        return arm();
    }
    nextAt_.reset();
    // From here on, answers meant for an earlier check no longer match.
    ++checkNumber_;
    schedule_.checkStarted(plan->item, now);
    // The rules are taken as the check starts and applied when it ends. The last 0 is pageWaiting:
    // no page is held back yet.
    running_.emplace(Running{plan->item,
                             first,
                             CheckRun(listingKindOf(plan->item), schedule_.record(plan->item)->baselined),
                             {},
                             item->rules,
                             0});
    emit checkStarted(plan->item);
    readPage(1);
}

// Page 1 uses the first address unchanged; later pages derive theirs from it. The background task
// takes its own copy of the request and reaches pages_ by reference, so the page source must
// outlive the task.
void WatchChecker::readPage(int number) {
    ListRead read{number <= 1 ? running_->firstPage
                              : SiteAddresses::page(running_->firstPage, std::to_string(number)),
                  ReleaseView::Split, listingKindOf(running_->item), true, nullptr};
    pageTask_ = runTask<LoadedList>(
        runner_, this,
        [read = std::move(read), &pages = pages_](std::stop_token stop) {
            return readList(read, pages, stop);
        },
        [this](TaskOutcome<LoadedList> outcome) { pageRead(std::move(outcome)); });
}

void WatchChecker::pageRead(TaskOutcome<LoadedList> outcome) {
    LoadedList loaded =
        outcome.value ? std::move(*outcome.value) : unreadList(outcome.error, ReleaseView::Split);
    if (!loaded.failure.empty()) return failCheck(loaded.failure);
    std::vector<std::string> links;
    links.reserve(loaded.page.releases.size());
    for (const Release& release : loaded.page.releases)
        links.push_back(release.link);
    const unsigned long check = checkNumber_;
    ++storeAnswersDue_;
    store_.seenAmong(
        running_->item, std::move(links), this,
        [this, check, loaded = std::move(loaded)](std::optional<std::vector<bool>> seen) mutable {
            // Counted down before the test, so that an answer for an ended check is still taken
            // off the count.
            --storeAnswersDue_;
            if (check != checkNumber_ || !running_) return;
            pageSeen(std::move(loaded), std::move(seen));
        });
}

void WatchChecker::pageSeen(LoadedList loaded, std::optional<std::vector<bool>> seen) {
    const std::vector<Release>& releases = loaded.page.releases;
    // Without one answer per release the check fails, rather than taking unknown rows for new
    // ones.
    if (!seen || seen->size() != releases.size()) return failCheck(kStoreCannotTell);
    std::vector<CheckedRow> rows;
    rows.reserve(releases.size());
    // releases refers into loaded, so the links are copied out before the rows are moved away
    // below.
    for (std::size_t i = 0; i < releases.size(); ++i)
        rows.push_back({releases[i].link, (*seen)[i]});
    running_->run.addPage(rows, pageCountOf(loaded.pageCount));
    // Appended in page order, because the findings index this joined list: after a first page of
    // 50 rows, index 53 is the fourth row of page 2.
    running_->releases.insert(running_->releases.end(), std::make_move_iterator(loaded.page.releases.begin()),
                              std::make_move_iterator(loaded.page.releases.end()));
    const std::optional<int> next = running_->run.nextPage();
    if (!next) return finishCheck();
    nextPage(*next);
}

void WatchChecker::nextPage(int number) {
    if (!running_) return;
    timer_.stop();
    // Remembered so that setUserLoading(false) knows which page to go on with; it returns to 0
    // just before the page is requested.
    running_->pageWaiting = number;
    const WatchTime now = clock_.now();
    const std::optional<WatchTime> at = schedule_.nextPageAt(now);
    // The user's load runs: setUserLoading(false) goes on from here.
    if (!at) return;
    timer_ = clock_.startTimer(delayUntil(*at, now), this, [this, number] {
        if (!running_) return;
        const WatchTime when = clock_.now();
        const std::optional<WatchTime> allowed = schedule_.nextPageAt(when);
        // The user may have loaded a page during the wait and pushed the allowed time back, so the
        // wait starts over for the same page.
        if (!allowed || *allowed > when) return nextPage(number);
        running_->pageWaiting = 0;
        schedule_.pageRequested(when);
        readPage(number);
    });
}

void WatchChecker::finishCheck() {
    Running done = std::move(*running_);
    const CheckFindings findings = done.run.findings();
    const RuleMatch rules(done.rules);
    std::vector<Release> passed;
    for (const std::size_t at : findings.fresh) {
        const Release& release = done.releases[at];
        if (rules.passes(shownCells(release, translated_), rankedQuality(release))) passed.push_back(release);
    }
    // Comes before record() is read, so that the record handed to the store includes this check.
    schedule_.checkFinished(findings.outcome(), clock_.now());
    // The report takes its own copy of passed, which is moved into the results further down.
    CheckReport report{done.item, findings.outcome(), static_cast<int>(passed.size()), {}, passed};
    const CheckRecord* record = schedule_.record(done.item);
    // Cleared before either way out, since both call arm(), which does nothing while a check runs.
    running_.reset();
    if (!record) return unfollowedMeanwhile(std::move(report));
    const WatchItem* item = store_.item(done.item);
    // With no sender, or with the item gone from the store, nothing is queued, yet the findings
    // are still kept.
    std::vector<SendRecord> sends =
        sender_ && item ? sender_->queue(*item, passed) : std::vector<SendRecord>{};
    keep({done.item, *record, findings.seenNow, std::move(passed), std::move(sends)}, std::move(report));
}

void WatchChecker::failCheck(const std::string& failure) {
    // Copied first, because the next line destroys the check that holds it.
    const Listing item = running_->item;
    running_.reset();
    const CheckOutcome outcome{CheckOutcome::Kind::Failed, failure, false};
    schedule_.checkFinished(outcome, clock_.now());
    const CheckRecord* record = schedule_.record(item);
    CheckReport report{item, outcome, 0, {}, {}};
    if (!record) return unfollowedMeanwhile(std::move(report));
    // No seen links, releases or sends go along: a failed check stores its record alone, even if
    // earlier pages were read.
    keep({item, *record, {}, {}, {}}, std::move(report));
}

void WatchChecker::unfollowedMeanwhile(CheckReport report) {
    // Armed before the signal, so listeners find the next check already planned.
    arm();
    emit checked(report);
}

void WatchChecker::keep(CheckResults results, CheckReport report) {
    // The next check may be planned meanwhile: the store keeps its answers in order.
    arm();
    ++storeAnswersDue_;
    store_.keepCheck(std::move(results), this,
                     [this, report = std::move(report)](WatchCounts counts) mutable {
                         --storeAnswersDue_;
                         // After stop() the results have been handed to the store, but nothing is
                         // reported or sent any more.
                         if (stopped_) return;
                         report.counts = counts;
                         emit checked(report);
                         // What the item queued goes now, and what failed before is tried again (after
                         // a check that failed, its sends would fail as well).
                         if (sender_ && counts.kept && report.outcome.kind != CheckOutcome::Kind::Failed)
                             sender_->sendDue(report.item);
                     });
}

} // namespace pianta
