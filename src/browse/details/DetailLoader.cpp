/*
 * Answers requests for detail pages from the session's memory, then the cache if one is set, then
 * a download. Requests for one address share an entry in pending_, which holds the askers and,
 * while it runs, the download's handle. Addresses to be downloaded queue in waiting_, and
 * startWaiting() moves them on as slots come free. Answers from all three sources meet in
 * finish(), which takes the entry out, keeps good links and calls the askers.
 */
#include "browse/details/DetailLoader.h"

#include "browse/LoadTexts.h"
#include "core/net/PageSource.h"
#include "core/parse/DetailBounds.h"
#include "core/store/DetailCache.h"

#include <QMetaObject>

namespace pianta {
namespace {

QString withReason(const char* what, const std::string& reason) {
    return QString::fromUtf8(what) + QString::fromStdString(reason);
}

// Runs on a worker, so it works on its arguments alone and touches no member of the loader. A page
// that arrived but holds no recognisable links is a failure with its own text.
DetailLoader::Detail readDetail(const std::string& address, const SiteAddresses& site, std::stop_token stop,
                                PageSource& pages) {
    FetchedPage page = pages.page(address, stop);
    if (!page.failure.empty()) return {{}, withReason(loadText::kDetailFailed, page.failure)};
    DetailLinks links = extractDetailLinks(page.text, site);
    if (!links.found) return {{}, QString::fromUtf8(loadText::kDetailUnreadable)};
    // A link past any real one is kept only cut short, which the link check refuses as too long.
    return {boundedDetailLinks(std::move(links)), {}};
}

} // namespace

DetailLoader::DetailLoader(SiteAddresses site, TaskRunner& runner, PageSource& pages, QObject* parent)
    : QObject(parent), site_(std::move(site)), runner_(runner), pages_(pages) {}

void DetailLoader::watch(QObject* context) {
    // One connection per context is enough however often it asks. The pointer is erased on
    // destruction because a later object may get the same address and must be watched anew.
    if (!watched_.insert(context).second) return;
    connect(context, &QObject::destroyed, this, [this](QObject* gone) {
        watched_.erase(gone);
        cancel(gone);
    });
}

void DetailLoader::request(const std::string& address, QObject* context, Answer answer) {
    // The answer function is dropped uncalled here: without a context nothing could tell when the
    // asker is gone.
    if (stopped_ || !context) return;
    watch(context);
    // Only the first asker of an address sets a source in motion; later ones just join the waiters
    // and are answered with it.
    auto [entry, added] = pending_.try_emplace(address);
    entry->second.waiters.push_back({context, QPointer<QObject>(context), std::move(answer)});
    if (added) {
        if (kept_.contains(address)) {
            // Answered from what is kept, after this returns, as a download would be.
            QMetaObject::invokeMethod(
                this,
                [this, address, links = kept_.at(address)] {
                    finish(address, {links, {}}, false);
                },
                Qt::QueuedConnection);
        } else if (cache_) {
            lookUp(address);
        } else {
            waiting_.push_back(address);
            startWaiting();
        }
    }
    reportBusy();
}

void DetailLoader::lookUp(const std::string& address) {
    pending_.at(address).lookingUp = true;
    cache_->lookUp({address}, this, [this, address](std::vector<std::optional<DetailLinks>> found) {
        const auto entry = pending_.find(address);
        // Every asker went meanwhile (or a later look-up for the same page answered first).
        if (entry == pending_.end() || !entry->second.lookingUp) return;
        entry->second.lookingUp = false;
        if (!found.empty() && found.front())
            return finish(address, Detail{std::move(*found.front()), {}}, false);
        // Queued only after the cache had nothing, so a look-up takes none of the download slots.
        waiting_.push_back(address);
        startWaiting();
    });
}

// With six downloads running, a seventh address stays in waiting_ until finish() or cancel() frees
// a slot and calls this again.
void DetailLoader::startWaiting() {
    while (running_ < kMaxDetailLoads && !waiting_.empty()) {
        const std::string address = std::move(waiting_.front());
        waiting_.pop_front();
        const auto entry = pending_.find(address);
        if (entry == pending_.end()) continue; // every asker went while it waited
        // Balanced by finish() for a download that ended, or by cancel() for one that is dropped;
        // stop() sets the count to zero.
        ++running_;
        // The worker gets its own copy of the address and the site but only a reference to the
        // page source, which must therefore outlive the loads. A task that ends without a value
        // becomes a failure text like any other.
        entry->second.task = runTask<Detail>(
            runner_, this,
            [address, site = site_, &pages = pages_](std::stop_token stop) {
                return readDetail(address, site, stop, pages);
            },
            [this, address](TaskOutcome<Detail> outcome) {
                finish(address,
                       outcome.value ? std::move(*outcome.value)
                                     : Detail{{}, withReason(loadText::kDetailFailed, outcome.error)},
                       true);
            });
    }
}

// downloaded is false for answers from memory or the cache: those held no slot, and the cache is
// not given them again.
void DetailLoader::finish(const std::string& address, Detail detail, bool downloaded) {
    if (downloaded) --running_;
    std::vector<Waiter> waiters;
    bool keep = true;
    // The entry may be gone when a queued answer from memory arrives after its askers were
    // cancelled; then nobody is called.
    if (const auto entry = pending_.find(address); entry != pending_.end()) {
        waiters = std::move(entry->second.waiters);
        keep = entry->second.kept;
        pending_.erase(entry);
    }
    // Failures are not kept, so the next request for the page tries again.
    if (keep && detail.failure.isEmpty()) {
        if (downloaded && cache_) cache_->put(address, detail.links);
        kept_.insert_or_assign(address, detail.links);
    }
    startWaiting();
    // An answer may ask again or cancel: the waiters are off the books before any is called.
    for (Waiter& waiter : waiters)
        if (waiter.guard) waiter.answer(detail);
    // Comes after the answers: if one of them asks for another page, busy() is still true here and
    // no false signal goes out in between.
    reportBusy();
}

void DetailLoader::cancel(QObject* context) {
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        std::erase_if(entry->second.waiters,
                      [context](const Waiter& waiter) { return waiter.context == context || !waiter.guard; });
        if (!entry->second.waiters.empty()) {
            ++entry;
            continue;
        }
        // Only an active download gives a slot back; an entry still queued or being looked up held
        // none.
        if (entry->second.task.active()) --running_;
        entry = pending_.erase(entry); // its task handle goes with it and stops the download
    }
    startWaiting();
    reportBusy();
}

void DetailLoader::forget() {
    kept_.clear();
    for (auto& [address, pending] : pending_)
        pending.kept = false;
}

void DetailLoader::stop() {
    stopped_ = true;
    // Destroying the entries drops their handles and askers. A look-up or queued answer that still
    // arrives finds no entry and calls nobody, and request() turns new askers away.
    pending_.clear();
    waiting_.clear();
    running_ = 0;
    reportBusy();
}

void DetailLoader::reportBusy() {
    if (busy() == busy_) return;
    // Stored before the signal, so a slot that makes or cancels requests is compared with the new
    // state.
    busy_ = busy();
    emit busyChanged(busy_);
}

} // namespace pianta
