/*
 * Stores detail results as rows of the details table and hands them back by link. put, trim and
 * clear post write jobs to the store's worker and return without a result, while lookUp asks the
 * worker and has the answer passed to done. The rows live only in the database; the object itself
 * holds just the count of puts that decides when trim runs next.
 */
#include "core/store/DetailCache.h"

#include "core/parse/DetailBounds.h"
#include "core/store/Store.h"
#include "core/store/StoreTime.h"
#include "core/store/StoreWorker.h"

#include <algorithm>
#include <vector>

namespace pianta {

namespace {

// Removes the oldest results beyond the count or the bytes, newest first.
void trimDetails(Database& db, const StoreLimits& limits) {
    // Links are gathered first and deleted after, so that no row is removed while the select still
    // walks the table.
    std::vector<std::string> beyond;
    std::uint64_t bytes = 0;
    int count = 0;
    Statement& select = db.cached("SELECT link, bytes FROM details ORDER BY fetched_at DESC");
    while (select.step()) {
        // A negative stored size counts as 0; cast as it is, it would become a huge unsigned
        // number and push out every older row.
        bytes += static_cast<std::uint64_t>(std::max<std::int64_t>(select.integer(1), 0));
        // The sum never falls, so once the bytes are exceeded each older row goes too, however
        // small: with a limit of 100 and sizes 60, 50, 10 from the newest, the sums are 60, 110,
        // 120 and only the first stays.
        if (++count > limits.detailEntries || bytes > limits.detailBytes) beyond.push_back(select.text(0));
    }
    Statement& remove = db.cached("DELETE FROM details WHERE link = ?");
    for (const std::string& link : beyond) {
        remove.reset();
        remove.bind(1, link).run();
    }
}

} // namespace

DetailCache::DetailCache(Store& store) : store_(store) {
    trim();
}

void DetailCache::trim() {
    putsSinceTrim_ = 0;
    store_.post(StoreArea::Pages, [](StoreWorker& worker) {
        worker.write(StoreArea::Pages, [&](Database& db) { trimDetails(db, worker.limits()); });
    });
}

void DetailCache::put(const std::string& detailLink, const DetailLinks& links) {
    if (links.torrentLink.empty() && links.magnetLink.empty() && links.posterUrl.empty()) return;
    // Taken at the call and not in the job, so time spent waiting for the worker does not make a
    // result look newer.
    const std::int64_t now = storedTime(store_.now());
    store_.post(StoreArea::Pages, [detailLink, links = boundedDetailLinks(links), now](StoreWorker& worker) {
        worker.write(StoreArea::Pages, [&](Database& db) {
            // Replacing a link's row renews its time as well, which puts it among the newest for
            // the next trim. The size is that of the bounded links, the ones really stored.
            db.cached("INSERT OR REPLACE INTO details(link, torrent, magnet, poster, fetched_at, bytes) "
                      "VALUES(?, ?, ?, ?, ?, ?)")
                .bind(1, detailLink)
                .bind(2, links.torrentLink)
                .bind(3, links.magnetLink)
                .bind(4, links.posterUrl)
                .bind(5, now)
                .bind(6, static_cast<std::int64_t>(detailResultBytes(detailLink, links)))
                .run();
        });
    });
    if (++putsSinceTrim_ >= kPutsBetweenTrims) trim();
}

void DetailCache::lookUp(std::vector<std::string> detailLinks, QObject* receiver,
                         std::function<void(std::vector<std::optional<DetailLinks>>)> done) {
    store_.askBriefly<std::vector<std::optional<DetailLinks>>>(
        StoreArea::Pages, receiver,
        [detailLinks = std::move(detailLinks)](StoreWorker& worker) {
            // One empty place for each link asked, so a link without a row stays nullopt and the
            // others keep their positions.
            std::vector<std::optional<DetailLinks>> found(detailLinks.size());
            Statement& select = worker.database(StoreArea::Pages)
                                    .cached("SELECT torrent, magnet, poster FROM details WHERE link = ?");
            for (std::size_t at = 0; at < detailLinks.size(); ++at) {
                // A hit leaves the statement on its row, and SQLite refuses new parameters until
                // it is reset.
                select.reset();
                if (select.bind(1, detailLinks[at]).step())
                    found[at] =
                        boundedDetailLinks(DetailLinks{select.text(0), select.text(1), select.text(2), true});
            }
            // Ends the read that a hit on the last link would otherwise hold open.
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
