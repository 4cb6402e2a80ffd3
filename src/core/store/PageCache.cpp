/*
 * Keeps fetched pages as rows of the pages table, read and written by work handed to the store.
 * put() and lookUp() read the store's clock before they hand the work over, so time spent waiting
 * there changes neither a page's stamp nor its measured age. Age is judged at look-up against the
 * caller's maxAge, while put() trims by count and bytes alone.
 */
#include "core/store/PageCache.h"

#include "core/store/CacheAge.h"
#include "core/store/Store.h"
#include "core/store/StoreTime.h"
#include "core/store/StoreWorker.h"

#include <vector>

namespace pianta {
namespace {

// Removes the oldest pages beyond the limits: newest first, everything past the count or the bytes.
void trim(Database& db, const StoreLimits& limits) {
    // The addresses are collected first, so that no row is deleted while the select is still
    // stepping through the table.
    std::vector<std::string> beyond;
    std::uint64_t bytes = 0;
    int count = 0;
    Statement& select = db.cached("SELECT url, bytes FROM pages ORDER BY fetched_at DESC");
    while (select.step()) {
        bytes += static_cast<std::uint64_t>(select.integer(1));
        // The sum keeps growing past the limit, so everything older goes too, however small: with
        // 100 bytes allowed and pages of 60, 50 and 10, newest first, the sums are 60, 110 and 120
        // and the last two go.
        if (++count > limits.pageEntries || bytes > limits.pageBytes) beyond.push_back(select.text(0));
    }
    Statement& remove = db.cached("DELETE FROM pages WHERE url = ?");
    for (const std::string& url : beyond) {
        remove.reset();
        remove.bind(1, url).run();
    }
}

} // namespace

void PageCache::put(const std::string& url, std::string text) {
    if (text.size() > store_.limits().largestPage) return;
    const std::int64_t now = storedTime(store_.now());
    store_.post(StoreArea::Pages, [url, text = std::move(text), now](StoreWorker& worker) {
        worker.write(StoreArea::Pages, [&](Database& db) {
            db.cached("INSERT OR REPLACE INTO pages(url, fetched_at, bytes, body) VALUES(?, ?, ?, ?)")
                .bind(1, url)
                .bind(2, now)
                .bind(3, static_cast<std::int64_t>(text.size()))
                .bind(4, text)
                .run();
            trim(db, worker.limits());
        });
    });
}

void PageCache::lookUp(const std::string& url, std::chrono::seconds maxAge, QObject* receiver,
                       std::function<void(std::optional<CachedPage>)> done) {
    const std::chrono::system_clock::time_point now = store_.now();
    store_.ask<std::optional<CachedPage>>(
        StoreArea::Pages, receiver,
        [url, maxAge, now](StoreWorker& worker) -> std::optional<CachedPage> {
            Statement& select =
                worker.database(StoreArea::Pages).cached("SELECT fetched_at, body FROM pages WHERE url = ?");
            if (!select.bind(1, url).step()) return std::nullopt;
            CachedPage page{{}, timeFromStored(select.integer(0))};
            const bool fresh = isFresh(page.fetchedAt, now, maxAge);
            if (fresh) page.text = select.text(1);
            // The text is copied out before this, since a reset ends the row. Without it the
            // cached statement would stay in the middle of its read after the call.
            select.reset();
            if (!fresh) return std::nullopt;
            return page;
        },
        std::move(done));
}

std::chrono::system_clock::time_point PageCache::now() const {
    return store_.now();
}

void PageCache::clear() {
    store_.post(StoreArea::Pages, [](StoreWorker& worker) {
        worker.write(StoreArea::Pages, [](Database& db) { db.execute("DELETE FROM pages"); });
    });
}

} // namespace pianta
