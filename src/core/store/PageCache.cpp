#include "core/store/PageCache.h"

#include "core/store/CacheAge.h"
#include "core/store/Store.h"
#include "core/store/StoreTime.h"
#include "core/store/StoreWorker.h"

#include <vector>

namespace pianta {
namespace {

// A page's body as it is kept: a blob, whose size SQLite reads from the row without reading the body
// (a body kept otherwise, or larger than any page kept, is no body the program wrote: -1).
constexpr const char* kBodySize = "CASE WHEN typeof(body) = 'blob' THEN length(body) ELSE -1 END";

// Removes the oldest pages beyond the limits: newest first, everything past the count or the bytes, by
// the size each body really has; and every body the program did not write.
void trim(Database& db, const StoreLimits& limits) {
    std::vector<std::string> beyond;
    std::uint64_t bytes = 0;
    int count = 0;
    Statement& select =
        db.cached(std::string("SELECT url, ") + kBodySize + " FROM pages ORDER BY fetched_at DESC");
    while (select.step()) {
        const std::int64_t size = select.integer(1);
        const bool ours = size >= 0 && static_cast<std::uint64_t>(size) <= limits.largestPage;
        if (ours) bytes += static_cast<std::uint64_t>(size);
        if (!ours || ++count > limits.pageEntries || bytes > limits.pageBytes)
            beyond.push_back(select.text(0));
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
                .bindBlob(4, QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())))
                .run();
            trim(db, worker.limits());
        });
    });
}

void PageCache::lookUp(const std::string& url, std::chrono::seconds maxAge, QObject* receiver,
                       std::function<void(std::optional<CachedPage>)> done) {
    const std::chrono::system_clock::time_point now = store_.now();
    store_.askBriefly<std::optional<CachedPage>>(
        StoreArea::Pages, receiver,
        [url, maxAge, now](StoreWorker& worker) -> std::optional<CachedPage> {
            Database& db = worker.database(StoreArea::Pages);
            // The body is read only when its real size is that of a page kept.
            Statement& select =
                db.cached(std::string("SELECT fetched_at, ") + kBodySize +
                          ", CASE WHEN typeof(body) = 'blob' AND length(body) <= ?2 THEN body END FROM pages "
                          "WHERE url = ?1");
            select.bind(1, url).bind(2, static_cast<std::int64_t>(worker.limits().largestPage));
            if (!select.step()) return std::nullopt;
            // A page stamped with no time a clock gives is stale.
            const auto fetchedAt = timeFromStored(select.integer(0));
            const std::int64_t size = select.integer(1);
            const bool ours = size >= 0 && static_cast<std::uint64_t>(size) <= worker.limits().largestPage;
            const bool fresh = ours && fetchedAt && isFresh(*fetchedAt, now, maxAge);
            CachedPage page{{}, fetchedAt.value_or(std::chrono::system_clock::time_point{})};
            if (fresh) page.text = select.text(2);
            select.reset();
            if (!ours) {
                // No page the program wrote: it goes.
                worker.write(StoreArea::Pages, [&](Database& pages) {
                    pages.cached("DELETE FROM pages WHERE url = ?").bind(1, url).run();
                });
            }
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
