/*
 * Takes a request through the cache, the download and the decoding, or straight to a failure, and
 * ends it in finish. An entry in pending_ stands for a request still wanted: replacing or
 * cancelling removes it, so every later stage looks its id up again before going on. The entry's
 * task handle is overwritten when the work moves from the download to the decoding. busyChanged
 * follows whether pending_ is empty.
 */
#include "browse/details/PosterLoader.h"

#include "browse/LoadTexts.h"
#include "browse/details/PosterDecoder.h"
#include "core/net/PageSource.h"
#include "core/parse/DetailBounds.h"
#include "core/store/PosterCache.h"
#include "core/system/OpenableAddress.h"

#include <QByteArray>
#include <QMetaObject>

#include <algorithm>
#include <memory>

namespace pianta {
namespace {

static_assert(kLongestLink == 4096, "loadText::kPosterAddressTooLong names the bound");

// The reason is copied into the text, so it may be the c_str() of an outcome that is about to go.
PosterLoader::Poster failure(const char* reason) {
    return {{}, QString::fromUtf8(loadText::kPosterFailed) + QString::fromUtf8(reason)};
}

} // namespace

PosterLoader::PosterLoader(TaskRunner& runner, TaskRunner& decoding, PageSource& pages,
                           const PosterDecoder& decoder, QObject* parent)
    : QObject(parent), runner_(runner), decoding_(decoding), pages_(pages), decoder_(decoder) {}

void PosterLoader::watch(QObject* context) {
    // One destroyed connection for each context, however many posters it asks for.
    if (!watched_.insert(context).second) return;
    connect(context, &QObject::destroyed, this, [this](QObject* gone) {
        // Forgotten as well as cancelled: a later object may be given the same address and then
        // needs a connection of its own.
        watched_.erase(gone);
        cancel(gone);
    });
}

void PosterLoader::request(const std::string& address, QObject* context, Answer answer) {
    if (stopped_ || !context) return;
    watch(context);
    // The busy state is not reported between this removal and the new entry, so replacing a
    // request does not signal false and then true.
    std::erase_if(pending_, [context](const Pending& poster) { return poster.context == context; });
    const int id = ++lastId_;
    Pending& poster = pending_.emplace_back();
    poster.id = id;
    poster.context = context;
    if (address.empty() || address.size() > kLongestLink) {
        // No address, or one past any real one (kept cut short, DetailBounds.h): nothing to download.
        const char* reason = address.empty() ? loadText::kNoPoster : loadText::kPosterAddressTooLong;
        // Queued, so that this failure is answered after request() has returned, and not at all if
        // the request is replaced or cancelled before then.
        QMetaObject::invokeMethod(
            this, [this, id, reason, answer = std::move(answer)] { finish(id, answer, failure(reason)); },
            Qt::QueuedConnection);
    } else if (cache_) {
        cache_->lookUp(address, this,
                       [this, id, address, answer = std::move(answer)](std::optional<QByteArray> kept) {
                           if (!pending(id)) return; // replaced or cancelled meanwhile
                           if (!kept) return download(id, address, answer);
                           // The empty cacheAs keeps bytes that came from the cache from being put
                           // into it again.
                           decode(id, answer, kept->toStdString(), {});
                       });
    } else {
        download(id, address, std::move(answer));
    }
    reportBusy();
}

// The pointer holds only until pending_ next changes, as adding or erasing may move the entries.
PosterLoader::Pending* PosterLoader::pending(int id) {
    const auto found =
        std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    return found == pending_.end() ? nullptr : &*found;
}

void PosterLoader::download(int id, const std::string& address, Answer answer) {
    // The id must still be pending, as it is not checked here: request has just added it, or the
    // cache's answer has just looked it up.
    pending(id)->task = runTask<FetchedBytes>(
        runner_, this,
        [address, &pages = pages_](std::stop_token stop) { return pages.picture(address, stop); },
        [this, id, address, answer = std::move(answer)](TaskOutcome<FetchedBytes> outcome) mutable {
            downloaded(id, address, std::move(answer), std::move(outcome));
        });
}

void PosterLoader::downloaded(int id, const std::string& address, Answer answer,
                              TaskOutcome<FetchedBytes> outcome) {
    if (!pending(id)) return;
    if (!outcome.value) return finish(id, answer, failure(outcome.error.c_str()));
    FetchedBytes& fetched = *outcome.value;
    if (!fetched.failure.empty()) return finish(id, answer, failure(fetched.failure.c_str()));
    if (fetched.truncated) return finish(id, answer, failure(loadText::kPosterTooLarge));
    decode(id, std::move(answer), std::move(fetched.bytes), address);
}

void PosterLoader::decode(int id, Answer answer, std::string bytes, const std::string& cacheAs) {
    // Decoded on a runner of its own, one picture at a time: a poster never keeps a page load waiting,
    // and a newer poster drops one that has not started decoding.
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    // One shared copy of the bytes serves both the decoding and the cache after it.
    pending(id)->task = runTask<Poster>(
        decoding_, this,
        [bytes = shared, &decoder = decoder_](std::stop_token stop) {
            if (stop.stop_requested()) return Poster{};
            const DecodedPoster decoded = decoder.decode(*bytes);
            if (decoded.refusal) return failure(decoded.refusal);
            return Poster{decoded.picture, {}};
        },
        [this, id, answer = std::move(answer), bytes = shared, cacheAs](TaskOutcome<Poster> outcome) {
            // Only bytes that gave a valid picture are cached, so that bad ones are not kept to
            // fail again.
            const bool decoded = outcome.value && outcome.value->picture.isValid();
            if (decoded && cache_ && !cacheAs.empty())
                cache_->put(cacheAs, QByteArray::fromStdString(*bytes));
            finish(id, answer, outcome.value ? std::move(*outcome.value) : failure(outcome.error.c_str()));
        });
}

void PosterLoader::finish(int id, const Answer& answer, const Poster& poster) {
    if (!pending(id)) return; // replaced or cancelled meanwhile
    // The entry goes before the answer runs. If the answer asks for another poster, busy() is true
    // again by the time of reportBusy, which then emits nothing.
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
    answer(poster);
    reportBusy();
}

void PosterLoader::cancel(QObject* context) {
    std::erase_if(pending_, [context](const Pending& poster) { return poster.context == context; });
    reportBusy();
}

void PosterLoader::stop() {
    stopped_ = true;
    pending_.clear();
    reportBusy();
}

void PosterLoader::reportBusy() {
    if (busy() == busy_) return;
    // Set before the signal, so that a slot which starts or cancels a request is compared with the
    // new state.
    busy_ = busy();
    emit busyChanged(busy_);
}

} // namespace pianta
