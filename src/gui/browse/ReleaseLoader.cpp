#include "gui/browse/ReleaseLoader.h"

#include "core/net/HttpClient.h"
#include "core/net/PageFetch.h"
#include "gui/browse/LoadTexts.h"
#include "gui/images/ImageDecoding.h"

#include <QMetaObject>

#include <algorithm>

namespace pianta {
namespace {

QString withReason(const char* what, const std::string& reason) {
    return QString::fromUtf8(what) + QString::fromStdString(reason);
}

ReleaseLoader::Detail readDetail(const std::string& address, const SiteAddresses& site, std::stop_token stop) {
    FetchedPage page = fetchPage(address, stop);
    if (!page.failure.empty()) return {{}, withReason(loadText::kDetailFailed, page.failure)};
    DetailLinks links = extractDetailLinks(page.text, site);
    if (!links.found) return {{}, QString::fromUtf8(loadText::kDetailUnreadable)};
    return {std::move(links), {}};
}

ReleaseLoader::Poster posterFailure(const char* reason) {
    return {{}, withReason(loadText::kPosterFailed, reason)};
}

ReleaseLoader::Poster posterFrom(const std::string& bytes, QSize box) {
    ImageRefusal refusal = ImageRefusal::None;
    QImage image = decodeImageToFit(bytes, box, &refusal);
    if (image.isNull())
        return posterFailure(refusal == ImageRefusal::TooLarge ? loadText::kPosterTooLarge : loadText::kPosterNotImage);
    return {std::move(image), {}};
}

} // namespace

ReleaseLoader::ReleaseLoader(SiteAddresses site, TaskRunner& runner, TaskRunner& decoder, QSize posterBox,
                             QObject* parent)
    : QObject(parent), site_(std::move(site)), runner_(runner), decoder_(decoder), posterBox_(posterBox) {}

void ReleaseLoader::watch(QObject* context) {
    if (!watched_.insert(context).second) return;
    connect(context, &QObject::destroyed, this, [this](QObject* gone) {
        watched_.erase(gone);
        cancel(gone);
    });
}

void ReleaseLoader::requestDetail(const std::string& address, QObject* context, DetailAnswer answer) {
    if (stopped_ || !context) return;
    watch(context);
    auto [entry, added] = pending_.try_emplace(address);
    entry->second.waiters.push_back({context, QPointer<QObject>(context), std::move(answer)});
    if (added) {
        if (kept_.contains(address)) {
            // Answered from what is kept, after this returns, as a download would be.
            QMetaObject::invokeMethod(
                this, [this, address] { finishDetail(address, kept_.at(address), false); },
                Qt::QueuedConnection);
        } else {
            waiting_.push_back(address);
            startWaitingDetails();
        }
    }
    reportBusy();
}

void ReleaseLoader::startWaitingDetails() {
    while (runningDetails_ < kMaxDetailLoads && !waiting_.empty()) {
        const std::string address = std::move(waiting_.front());
        waiting_.pop_front();
        const auto entry = pending_.find(address);
        if (entry == pending_.end()) continue; // every asker went while it waited
        ++runningDetails_;
        entry->second.task = runTask<Detail>(
            runner_, this,
            [address, site = site_](std::stop_token stop) { return readDetail(address, site, stop); },
            [this, address](TaskOutcome<Detail> outcome) {
                finishDetail(address,
                             outcome.value ? std::move(*outcome.value)
                                           : Detail{{}, withReason(loadText::kDetailFailed, outcome.error)},
                             true);
            });
    }
}

void ReleaseLoader::finishDetail(const std::string& address, Detail detail, bool downloaded) {
    if (downloaded) --runningDetails_;
    if (detail.failure.isEmpty()) kept_.insert_or_assign(address, detail);
    std::vector<Waiter> waiters;
    if (const auto entry = pending_.find(address); entry != pending_.end()) {
        waiters = std::move(entry->second.waiters);
        pending_.erase(entry);
    }
    startWaitingDetails();
    // An answer may ask again or cancel: the waiters are off the books before any is called.
    for (Waiter& waiter : waiters)
        if (waiter.guard) waiter.answer(detail);
    reportBusy();
}

void ReleaseLoader::requestPoster(const std::string& address, QObject* context, PosterAnswer answer) {
    if (stopped_ || !context) return;
    watch(context);
    std::erase_if(posters_, [context](const PendingPoster& poster) { return poster.context == context; });
    const int id = ++lastPosterId_;
    PendingPoster& poster = posters_.emplace_back();
    poster.id = id;
    poster.context = context;
    if (address.empty()) {
        QMetaObject::invokeMethod(
            this, [this, id, answer = std::move(answer)] { finishPoster(id, answer, posterFailure(loadText::kNoPoster)); },
            Qt::QueuedConnection);
    } else {
        poster.task = runTask<HttpResponse>(
            runner_, this, [address](std::stop_token stop) { return httpGet(address, stop); },
            [this, id, answer = std::move(answer)](TaskOutcome<HttpResponse> outcome) mutable {
                decodePoster(id, std::move(answer), std::move(outcome));
            });
    }
    reportBusy();
}

void ReleaseLoader::decodePoster(int id, PosterAnswer answer, TaskOutcome<HttpResponse> downloaded) {
    const auto found =
        std::find_if(posters_.begin(), posters_.end(), [id](const PendingPoster& p) { return p.id == id; });
    if (found == posters_.end()) return;
    if (!downloaded.value) return finishPoster(id, answer, posterFailure(downloaded.error.c_str()));
    HttpResponse& response = *downloaded.value;
    if (!response.ok) return finishPoster(id, answer, posterFailure(response.failure.c_str()));
    if (response.truncated) return finishPoster(id, answer, posterFailure(loadText::kPosterTooLarge));
    // Decoded on a worker of its own, one image at a time: a poster never keeps a page load waiting,
    // and a newer poster drops one that has not started decoding.
    found->task = runTask<Poster>(
        decoder_, this,
        [bytes = std::make_shared<const std::string>(std::move(response.body)), box = posterBox_](std::stop_token stop) {
            if (stop.stop_requested()) return Poster{};
            return posterFrom(*bytes, box);
        },
        [this, id, answer = std::move(answer)](TaskOutcome<Poster> outcome) {
            finishPoster(id, answer, outcome.value ? std::move(*outcome.value) : posterFailure(outcome.error.c_str()));
        });
}

void ReleaseLoader::finishPoster(int id, const PosterAnswer& answer, const Poster& poster) {
    const auto found =
        std::find_if(posters_.begin(), posters_.end(), [id](const PendingPoster& p) { return p.id == id; });
    if (found == posters_.end()) return; // replaced or cancelled meanwhile
    posters_.erase(found);
    answer(poster);
    reportBusy();
}

void ReleaseLoader::cancel(QObject* context) {
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        std::erase_if(entry->second.waiters,
                      [context](const Waiter& waiter) { return waiter.context == context || !waiter.guard; });
        if (!entry->second.waiters.empty()) {
            ++entry;
            continue;
        }
        if (entry->second.task.active()) --runningDetails_;
        entry = pending_.erase(entry); // its task handle goes with it and stops the download
    }
    std::erase_if(posters_, [context](const PendingPoster& poster) { return poster.context == context; });
    startWaitingDetails();
    reportBusy();
}

void ReleaseLoader::stop() {
    stopped_ = true;
    pending_.clear();
    waiting_.clear();
    posters_.clear();
    runningDetails_ = 0;
    reportBusy();
}

bool ReleaseLoader::busy() const {
    return !pending_.empty() || !posters_.empty();
}

void ReleaseLoader::reportBusy() {
    if (busy() == busy_) return;
    busy_ = busy();
    emit busyChanged(busy_);
}

} // namespace pianta
