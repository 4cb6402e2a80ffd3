#include "core/store/Schema.h"

namespace pianta {
namespace {

// "pian" and "pica" in ASCII.
constexpr std::int32_t kHistoryApplicationId = 0x7069616e;
constexpr std::int32_t kPageCacheApplicationId = 0x70696361;

// Times are milliseconds since 1970 (UTC).
constexpr std::string_view kHistoryMigrations[] = {
    R"sql(
CREATE TABLE search_history(
    position INTEGER PRIMARY KEY,  -- 0 is the newest
    keyword TEXT NOT NULL UNIQUE
);
CREATE TABLE release_marks(
    link TEXT PRIMARY KEY,         -- the release's detail link as the site gives it
    previewed_at INTEGER,
    torrent_copied_at INTEGER,
    torrent_opened_at INTEGER,
    magnet_copied_at INTEGER,
    magnet_opened_at INTEGER,
    played_at INTEGER
) WITHOUT ROWID;
CREATE TABLE shown_releases(
    listing TEXT NOT NULL,         -- see Listing::key
    link TEXT NOT NULL,
    shown_at INTEGER NOT NULL,
    PRIMARY KEY(listing, link)
) WITHOUT ROWID;
CREATE INDEX shown_releases_by_time ON shown_releases(shown_at);
CREATE TABLE last_place(
    name TEXT PRIMARY KEY,
    value BLOB NOT NULL
) WITHOUT ROWID;
)sql",
};

constexpr std::string_view kPageCacheMigrations[] = {
    R"sql(
CREATE TABLE pages(
    url TEXT PRIMARY KEY,
    fetched_at INTEGER NOT NULL,
    bytes INTEGER NOT NULL,        -- the body's size, for the cache's bound (before the body: read
                                   -- without it)
    body BLOB NOT NULL             -- the page as fetched and decoded, UTF-8
);
CREATE INDEX pages_by_time ON pages(fetched_at, bytes);
CREATE TABLE details(
    link TEXT PRIMARY KEY,         -- the release's detail link
    torrent TEXT NOT NULL,
    magnet TEXT NOT NULL,
    poster TEXT NOT NULL,
    fetched_at INTEGER NOT NULL
);
CREATE INDEX details_by_time ON details(fetched_at);
)sql",
    // Page bodies are kept as blobs, whose size reads without reading them; the text ones before are
    // dropped (a cached page serves a day at most). A detail result keeps its size, for the cache's bound.
    R"sql(
DELETE FROM pages;
ALTER TABLE details ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
)sql",
};

const Schema kHistorySchema{kHistoryApplicationId, kHistoryMigrations};
const Schema kPageCacheSchema{kPageCacheApplicationId, kPageCacheMigrations, /*checkedWholeAtOpen=*/false};

} // namespace

const Schema& historySchema() {
    return kHistorySchema;
}

const Schema& pageCacheSchema() {
    return kPageCacheSchema;
}

} // namespace pianta
