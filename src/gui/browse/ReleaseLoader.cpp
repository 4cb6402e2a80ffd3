/*
 * Serves two kinds of request, each with its own books. Detail requests are grouped by address:
 * the first asker starts a load, from the session's memory, the cache or a queued download, and
 * later askers join it until finishDetail() answers them together. Posters are tracked by a fresh
 * id for one context each, and pass through cache or download, then decoding, to finishPoster().
 * Cancelling just removes entries, so callbacks look their entry up again before relying on it.
 * The workers get copies or shared bytes and the page source, never these books.
 */
#include "gui/browse/ReleaseLoader.h"

#include "core/parse/DetailBounds.h"
#include "core/store/DetailCache.h"
#include "core/store/PosterCache.h"
#include "core/store/StoreLimits.h"
#include "core/system/OpenableAddress.h"
#include "gui/browse/LoadTexts.h"
#include "gui/images/ImageDecoding.h"

#include <QMetaObject>

#include <algorithm>

namespace pianta {
namespace {

// What the poster cache keeps is what the decoder takes; the refusal names the bound.
static_assert(StoreLimits{}.largestPoster == kMaxImageBytes);
static_assert(kLongestLink == 4096, "loadText::kPosterAddressTooLong names the bound");

// Joins the two with nothing between, so what has to bring its own separator.
QString withReason(const char* what, const std::string& reason) {
    return QString::fromUtf8(what) + QString::fromStdString(reason);
}

// Runs on a worker and touches its arguments alone. Several calls can overlap on the same page
// source.
ReleaseLoader::Detail readDetail(const std::string& address, const SiteAddresses& site, std::stop_token stop,
                                 PageSource& pages) {
    FetchedPage page = pages.page(address, stop);
    if (!page.failure.empty()) return {{}, withReason(loadText::kDetailFailed, page.failure)};
    DetailLinks links = extractDetailLinks(page.text, site);
    if (!links.found) return {{}, QString::fromUtf8(loadText::kDetailUnreadable)};
    // A link past any real one is kept only cut short, which the link check refuses as too long.
    return {boundedDetailLinks(std::move(links)), {}};
}

// Copies reason before returning, so a caller may pass c_str() of a string that is about to go.
ReleaseLoader::Poster posterFailure(const char* reason) {
    return {{}, withReason(loadText::kPosterFailed, reason)};
}

// A null image with any refusal but TooLarge, None included, is reported as not being an image.
ReleaseLoader::Poster posterFrom(const std::string& bytes, QSize box) {
    ImageRefusal refusal = ImageRefusal::None;
    QImage image = decodeImageToFit(bytes, box, &refusal);
    if (image.isNull())
        return posterFailure(refusal == ImageRefusal::TooLarge ? loadText::kPosterTooLarge
                                                               : loadText::kPosterNotImage);
    return {std::move(image), {}};
}

} // namespace

ReleaseLoader::ReleaseLoader(SiteAddresses site, TaskRunner& runner, TaskRunner& decoder, PageSource& pages,
                             QSize posterBox, QObject* parent)
    : QObject(parent), site_(std::move(site)), runner_(runner), decoder_(decoder), pages_(pages),
      posterBox_(posterBox) {}

void ReleaseLoader::useCaches(DetailCache& details, PosterCache& posters) {
    detailCache_ = &details;
    posterCache_ = &posters;
}

void ReleaseLoader::watch(QObject* context) {
    // One connection per context is enough, however often it asks; cancel() leaves the context
    // listed, so the connection still serves its later requests.
    if (!watched_.insert(context).second) return;
    connect(context, &QObject::destroyed, this, [this](QObject* gone) {
        // Taken off first, so that a new object at the same memory address gets a connection of
        // its own.
        watched_.erase(gone);
        cancel(gone);
    });
}

void ReleaseLoader::requestDetail(const std::string& address, QObject* context, DetailAnswer answer) {
    if (stopped_ || !context) return;
    watch(context);
    // If two askers want the same page, the second finds the entry there: added is false, its
    // waiter is appended and no second load starts.
    auto [entry, added] = pending_.try_emplace(address);
    entry->second.waiters.push_back({context, QPointer<QObject>(context), std::move(answer)});
    if (added) {
        if (kept_.contains(address)) {
            // Answered from what is kept, after this returns, as a download would be.
            QMetaObject::invokeMethod(
                this,
                [this, address, links = kept_.at(address)] {
                    finishDetail(address, {links, {}}, false);
                },
                Qt::QueuedConnection);
        } else if (detailCache_) {
            lookUpDetail(address);
        } else {
            waiting_.push_back(address);
            startWaitingDetails();
        }
    }
    reportBusy();
}

void ReleaseLoader::lookUpDetail(const std::string& address) {
    // If every asker leaves during a look-up and another then asks, two look-ups run for one page.
    // The first answer lowers this flag, and the second finds it down and does nothing.
    pending_.at(address).lookingUp = true;
    detailCache_->lookUp({address}, this, [this, address](std::vector<std::optional<DetailLinks>> found) {
        const auto entry = pending_.find(address);
        // Every asker went meanwhile (or a later look-up for the same page answered first).
        if (entry == pending_.end() || !entry->second.lookingUp) return;
        entry->second.lookingUp = false;
        // An answer from the cache holds no download slot and needs no writing back, hence
        // downloaded is false.
        if (!found.empty() && found.front())
            return finishDetail(address, Detail{std::move(*found.front()), {}}, false);
        waiting_.push_back(address);
        startWaitingDetails();
    });
}

// Fills the free slots from the front of the queue. With eight pages queued and none running, six
// start; when one ends the count drops to five and the seventh starts.
void ReleaseLoader::startWaitingDetails() {
    while (runningDetails_ < kMaxDetailLoads && !waiting_.empty()) {
        const std::string address = std::move(waiting_.front());
        waiting_.pop_front();
        const auto entry = pending_.find(address);
        if (entry == pending_.end()) continue; // every asker went while it waited
        // Counted down again in finishDetail() for a finished download or in cancel() for a
        // dropped one; a path that misses this would hold the slot for good.
        ++runningDetails_;
        entry->second.task = runTask<Detail>(
            runner_, this,
            [address, site = site_, &pages = pages_](std::stop_token stop) {
                return readDetail(address, site, stop, pages);
            },
            [this, address](TaskOutcome<Detail> outcome) {
                // Two kinds of failure meet here: a task that brought no value gives its error,
                // while a page that could not be fetched or read arrives as a Detail with its
                // failure set.
                finishDetail(address,
                             outcome.value ? std::move(*outcome.value)
                                           : Detail{{}, withReason(loadText::kDetailFailed, outcome.error)},
                             true);
            });
    }
}

// address is still used after the entry is erased, so it must not refer to the key in pending_;
// the callers pass their own copies.
void ReleaseLoader::finishDetail(const std::string& address, Detail detail, bool downloaded) {
    if (downloaded) --runningDetails_;
    std::vector<Waiter> waiters;
    bool keep = true;
    if (const auto entry = pending_.find(address); entry != pending_.end()) {
        waiters = std::move(entry->second.waiters);
        keep = entry->second.kept;
        pending_.erase(entry);
    }
    // A failure is not remembered, so the next request for the page tries again.
    if (keep && detail.failure.isEmpty()) {
        if (downloaded && detailCache_) detailCache_->put(address, detail.links);
        kept_.insert_or_assign(address, detail.links);
    }
    // The freed slot is refilled before the answers run, so slow askers do not hold up the queue.
    // Each guard is read just before its call, because an earlier answer may have destroyed a
    // later asker.
    startWaitingDetails();
    // An answer may ask again or cancel: the waiters are off the books before any is called.
    for (Waiter& waiter : waiters)
        if (waiter.guard) waiter.answer(detail);
    // Comes after the answers: one that asks for another page keeps the loader busy, and no false
    // is signalled in between.
    reportBusy();
}

void ReleaseLoader::requestPoster(const std::string& address, QObject* context, PosterAnswer answer) {
    if (stopped_ || !context) return;
    watch(context);
    // Erasing the older entry drops its task handle too, so a context has at most one poster under
    // way.
    std::erase_if(posters_, [context](const PendingPoster& poster) { return poster.context == context; });
    // The id tells old from new for the same context: if request 7 is replaced by 8, a late cache
    // answer for 7 finds no entry and ends there.
    const int id = ++lastPosterId_;
    PendingPoster& poster = posters_.emplace_back();
    poster.id = id;
    poster.context = context;
    // An address of exactly kLongestLink bytes still passes; one byte more is refused.
    if (address.empty() || address.size() > kLongestLink) {
        // No address, or one past any real one (kept cut short, DetailBounds.h): nothing to download.
        const char* reason = address.empty() ? loadText::kNoPoster : loadText::kPosterAddressTooLong;
        QMetaObject::invokeMethod(
            this,
            [this, id, reason, answer = std::move(answer)] {
                finishPoster(id, answer, posterFailure(reason));
            },
            Qt::QueuedConnection);
    } else if (posterCache_) {
        posterCache_->lookUp(address, this,
                             [this, id, address, answer = std::move(answer)](std::optional<QByteArray> kept) {
                                 if (!pendingPoster(id)) return; // replaced or cancelled meanwhile
                                 if (!kept) return downloadPoster(id, address, answer);
                                 // The empty last argument keeps bytes that came from the cache
                                 // from being put into it again.
                                 decodePoster(id, answer, kept->toStdString(), {});
                             });
    } else {
        downloadPoster(id, address, std::move(answer));
    }
    reportBusy();
}

// Null means the request was replaced, cancelled or finished. The pointer holds only until
// posters_ next gains or loses an entry, so look it up afresh instead of storing it.
ReleaseLoader::PendingPoster* ReleaseLoader::pendingPoster(int id) {
    const auto found =
        std::find_if(posters_.begin(), posters_.end(), [id](const PendingPoster& p) { return p.id == id; });
    return found == posters_.end() ? nullptr : &*found;
}

// The entry for id must exist, as the result of the look-up is used unchecked.
void ReleaseLoader::downloadPoster(int id, const std::string& address, PosterAnswer answer) {
    pendingPoster(id)->task = runTask<FetchedBytes>(
        runner_, this,
        [address, &pages = pages_](std::stop_token stop) { return pages.picture(address, stop); },
        [this, id, address, answer = std::move(answer)](TaskOutcome<FetchedBytes> outcome) mutable {
            posterDownloaded(id, address, std::move(answer), std::move(outcome));
        });
}

void ReleaseLoader::posterDownloaded(int id, const std::string& address, PosterAnswer answer,
                                     TaskOutcome<FetchedBytes> downloaded) {
    if (!pendingPoster(id)) return;
    if (!downloaded.value) return finishPoster(id, answer, posterFailure(downloaded.error.c_str()));
    FetchedBytes& fetched = *downloaded.value;
    if (!fetched.failure.empty()) return finishPoster(id, answer, posterFailure(fetched.failure.c_str()));
    // A picture cut off in the download counts as too large and is not decoded in part.
    if (fetched.truncated) return finishPoster(id, answer, posterFailure(loadText::kPosterTooLarge));
    decodePoster(id, std::move(answer), std::move(fetched.bytes), address);
}

void ReleaseLoader::decodePoster(int id, PosterAnswer answer, std::string bytes, const std::string& cacheAs) {
    // Decoded on a worker of its own, one image at a time: a poster never keeps a page load waiting,
    // and a newer poster drops one that has not started decoding.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    pendingPoster(id)->task = runTask<Poster>(
        decoder_, this,
        [bytes = shared, box = posterBox_](std::stop_token stop) {
            if (stop.stop_requested()) return Poster{};
            return posterFrom(*bytes, box);
        },
        [this, id, answer = std::move(answer), bytes = shared, cacheAs](TaskOutcome<Poster> outcome) {
            const bool decoded = outcome.value && !outcome.value->image.isNull();
            if (decoded && posterCache_ && !cacheAs.empty())
                posterCache_->put(cacheAs, QByteArray::fromStdString(*bytes));
            finishPoster(id, answer,
                         outcome.value ? std::move(*outcome.value) : posterFailure(outcome.error.c_str()));
        });
}

void ReleaseLoader::finishPoster(int id, const PosterAnswer& answer, const Poster& poster) {
    if (!pendingPoster(id)) return; // replaced or cancelled meanwhile
    // Removed before the answer runs, so that the answer can ask for another poster with the same
    // context and have a new entry made.
    std::erase_if(posters_, [id](const PendingPoster& p) { return p.id == id; });
    answer(poster);
    reportBusy();
}

void ReleaseLoader::cancel(QObject* context) {
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        // Where another asker still waits, the entry stays and its load goes on. Waiters whose
        // context is already gone are cleared out along the way.
        std::erase_if(entry->second.waiters,
                      [context](const Waiter& waiter) { return waiter.context == context || !waiter.guard; });
        if (!entry->second.waiters.empty()) {
            ++entry;
            continue;
        }
        // Read before the entry is erased. A page still looked up or queued holds no slot; its
        // address may stay in waiting_, where startWaitingDetails() passes over it if nobody has
        // asked again.
        if (entry->second.task.active()) --runningDetails_;
        entry = pending_.erase(entry); // its task handle goes with it and stops the download
    }
    std::erase_if(posters_, [context](const PendingPoster& poster) { return poster.context == context; });
    startWaitingDetails();
    reportBusy();
}

// Entries under way are marked, not dropped. An asker who joins one afterwards shares its result,
// which is still not kept.
void ReleaseLoader::forgetDetails() {
    kept_.clear();
    for (auto& [address, pending] : pending_)
        pending.kept = false;
}

void ReleaseLoader::stop() {
    // Nothing lowers this again: later requests return at once and their answers are never called.
    stopped_ = true;
    pending_.clear();
    waiting_.clear();
    posters_.clear();
    // Clearing the entries does not count the downloads down, so the count is reset by hand.
    runningDetails_ = 0;
    reportBusy();
}

bool ReleaseLoader::busy() const {
    return !pending_.empty() || !posters_.empty();
}

void ReleaseLoader::reportBusy() {
    if (busy() == busy_) return;
    // Stored before the signal, so that a listener who makes a new request is compared with the
    // current state.
    busy_ = busy();
    emit busyChanged(busy_);
}

} // namespace pianta
