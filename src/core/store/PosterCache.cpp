/*
 * Hands poster requests to the store's worker, whose PosterFolder does the file work: put and
 * clear are posted and give no answer, while lookUp passes its result to done.
 */
#include "core/store/PosterCache.h"

#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

namespace pianta {

void PosterCache::put(const std::string& url, QByteArray bytes) {
    store_.post(StoreArea::Posters, [url, bytes = std::move(bytes)](StoreWorker& worker) {
        // A poster skipped for its size returns no fault, so nothing is reported for it.
        if (const std::optional<StoreFault> fault = worker.posters().write(url, bytes))
            worker.report(StoreArea::Posters, *fault);
    });
}

void PosterCache::lookUp(const std::string& url, QObject* receiver,
                         std::function<void(std::optional<QByteArray>)> done) {
    store_.askBriefly<std::optional<QByteArray>>(
        StoreArea::Posters, receiver, [url](StoreWorker& worker) { return worker.posters().read(url); },
        std::move(done));
}

void PosterCache::clear() {
    store_.post(StoreArea::Posters, [](StoreWorker& worker) { worker.posters().clear(); });
}

} // namespace pianta
