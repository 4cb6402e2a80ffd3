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
    // The watch list: the listings followed, what each has seen and found, its checks, and the releases
    // sent on to the download client. The orders are counted up, not taken from the clock, which the
    // user may set back.
    R"sql(
CREATE TABLE watch_items(
    item TEXT PRIMARY KEY,         -- see Listing::key
    position INTEGER NOT NULL,     -- the order followed, the first lowest
    filter TEXT NOT NULL,          -- the filter words, as typed
    lowest_lines INTEGER NOT NULL, -- the lowest resolution told, 0 any
    early_copies INTEGER NOT NULL, -- 1: TS, TC, CAM and screeners are told too
    auto_send INTEGER NOT NULL,    -- 1: new releases go on to the download client
    followed_at INTEGER NOT NULL,
    last_check INTEGER,            -- when the last check ended, whatever it came to
    last_rows INTEGER,             -- when a check last had releases
    empty_since INTEGER,           -- the first of the checks in a row that had none
    failures INTEGER NOT NULL,     -- failed checks in a row
    failure TEXT NOT NULL,         -- why the last of them failed
    baselined INTEGER NOT NULL     -- 1: what the listing held was marked seen once
) WITHOUT ROWID;
CREATE TABLE watch_seen(
    item TEXT NOT NULL,
    link TEXT NOT NULL,            -- the release's detail link
    last_read INTEGER NOT NULL,    -- the item's check that last read it, counted from 1
    PRIMARY KEY(item, link)
) WITHOUT ROWID;
CREATE INDEX watch_seen_by_check ON watch_seen(item, last_read);
CREATE TABLE watch_found(
    item TEXT NOT NULL,
    link TEXT NOT NULL,
    found_order INTEGER NOT NULL,  -- over all items, the newest highest
    found_at INTEGER NOT NULL,
    published TEXT NOT NULL,       -- the release as its list page gave it
    title TEXT NOT NULL,
    year TEXT NOT NULL,
    quality TEXT NOT NULL,
    tracks TEXT NOT NULL,
    name TEXT NOT NULL,
    size TEXT NOT NULL,
    told INTEGER NOT NULL,         -- 1: a notification has counted it
    looked_at INTEGER,             -- when the user looked at the item after it was found
    PRIMARY KEY(item, link)
) WITHOUT ROWID;
CREATE INDEX watch_found_by_item ON watch_found(item, found_order);
CREATE INDEX watch_found_by_order ON watch_found(found_order);
CREATE TABLE watch_sends(
    release TEXT PRIMARY KEY,      -- the release's detail link: sent once, whichever item found it
    item TEXT NOT NULL,            -- the item that queued it
    queued_order INTEGER NOT NULL, -- the order queued, the newest highest
    status INTEGER NOT NULL,       -- 0 waiting, 1 sending, 2 sent, 3 given up
    attempts INTEGER NOT NULL,
    failure TEXT NOT NULL,
    queued_at INTEGER NOT NULL,
    sent_at INTEGER,
    already_there INTEGER NOT NULL -- 1: the client had it before it was sent
) WITHOUT ROWID;
CREATE INDEX watch_sends_by_order ON watch_sends(queued_order);
)sql",
    // A release sent to the download client from the lists is marked as the copies are.
    R"sql(
ALTER TABLE release_marks ADD COLUMN pushed_at INTEGER;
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

// The span points into the array above and copies nothing. The history leaves checkedWholeAtOpen
// at its default, true.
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
