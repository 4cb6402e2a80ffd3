/*
 * Turns each cache operation into a job for the store's worker, so these methods hold no rows
 * themselves. Writes are posted without an answer; lookUp asks and has its result handed to done.
 * Each job carries copies of what it needs, because the caller's references may be gone when it
 * runs.
 */
#include "core/store/DetailCache.h"

#include "core/store/Store.h"
#include "core/store/StoreTime.h"
#include "core/store/StoreWorker.h"

namespace pianta {

DetailCache::DetailCache(Store& store) : store_(store) {
    // The limit is read here and captured by value, so the job needs neither the cache nor the
    // store.
    const int kept = store_.limits().detailEntries;
    store_.post(StoreArea::Pages, [kept](StoreWorker& worker) {
        worker.write(StoreArea::Pages,
                     [kept](Database& db) { deleteAllButNewest(db, "details", "fetched_at", kept); });
    });
}

void DetailCache::put(const std::string& detailLink, const DetailLinks& links) {
    if (links.torrentLink.empty() && links.magnetLink.empty() && links.posterUrl.empty()) return;
    // The time is taken at the call and not when the job runs. A link put again gets the new time,
    // which decides what the next trim drops.
    const std::int64_t now = storedTime(store_.now());
    store_.post(StoreArea::Pages, [detailLink, links, now](StoreWorker& worker) {
        worker.write(StoreArea::Pages, [&](Database& db) {
            db.cached("INSERT OR REPLACE INTO details(link, torrent, magnet, poster, fetched_at) "
                      "VALUES(?, ?, ?, ?, ?)")
                .bind(1, detailLink)
                .bind(2, links.torrentLink)
                .bind(3, links.magnetLink)
                .bind(4, links.posterUrl)
                .bind(5, now)
                .run();
        });
    });
}

void DetailCache::lookUp(std::vector<std::string> detailLinks, QObject* receiver,
                         std::function<void(std::vector<std::optional<DetailLinks>>)> done) {
    store_.ask<std::vector<std::optional<DetailLinks>>>(
        StoreArea::Pages, receiver,
        [detailLinks = std::move(detailLinks)](StoreWorker& worker) {
            // Sized beforehand, so each answer lands at its link's index and a miss simply stays
            // nullopt.
            std::vector<std::optional<DetailLinks>> found(detailLinks.size());
            Statement& select = worker.database(StoreArea::Pages)
                                    .cached("SELECT torrent, magnet, poster FROM details WHERE link = ?");
            for (std::size_t at = 0; at < detailLinks.size(); ++at) {
                // A hit leaves the statement on its row, and it must be reset before it can be
                // bound again.
                select.reset();
                if (select.bind(1, detailLinks[at]).step())
                    found[at] = DetailLinks{select.text(0), select.text(1), select.text(2), true};
            }
            // Without this, a hit on the last link would keep its read of the database open.
            select.reset();
            return found;
        },
        std::move(done));
}

void DetailCache::clear() {
    store_.post(StoreArea::Pages, [](StoreWorker& worker) {
        worker.write(StoreArea::Pages, [](Database& db) { db.execute("DELETE FROM details"); });
    });
}

} // namespace pianta
