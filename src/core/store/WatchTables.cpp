/*
 * Holds the SQL of the watch list, run on whichever database the caller hands over: the followed
 * items, the links each has seen, the releases found and the auto-send records. No function here
 * begins a transaction; the caller's encloses each change, so an error thrown halfway undoes its
 * earlier steps too. Rows are ordered by running numbers from nextOrder(), not by the clock, and
 * the trims delete from the low end of them. A check's results take the longest path, through
 * record, seen links, found releases and sends, with the counts read after the trims. Numbers read
 * from the file are brought into range before use.
 */
#include "core/store/WatchTables.h"

#include "core/rules/SearchKeyword.h"
#include "core/site/Categories.h"
#include "core/store/StoreTime.h"

#include <QString>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>

namespace pianta {
namespace {

// watch_sends.status for each SendStatus, in its order; a stored number outside them is read as GaveUp:
// whether it was sent is not known, and it must not be sent on its own again.
constexpr std::array<SendStatus, 4> kStoredStatuses = {SendStatus::Waiting, SendStatus::Sending,
                                                       SendStatus::Sent, SendStatus::GaveUp};
// The number stored is the place in the array: Waiting 0, Sending 1, Sent 2, GaveUp 3. Reordering
// the array would change the meaning of rows already stored. A status missing from it would be
// stored as 4 and read back as GaveUp.
std::int64_t storedStatus(SendStatus status) {
    const auto at = std::find(kStoredStatuses.begin(), kStoredStatuses.end(), status);
    return at - kStoredStatuses.begin();
}

// The stored numbers of the statuses as an SQL list: "(0, 3)".
std::string storedStatuses(std::initializer_list<SendStatus> statuses) {
    // The first number brings the bracket and later ones a comma: Sent and GaveUp give "(2", then
    // "(2, 3". An empty list would end as a lone ")", so callers name at least one status.
    std::string list;
    for (const SendStatus status : statuses)
        list += (list.empty() ? "(" : ", ") + std::to_string(storedStatus(status));
    return list + ")";
}

// Sent or given up: not to be sent on its own again.
std::string finishedStatuses() {
    return storedStatuses({SendStatus::Sent, SendStatus::GaveUp});
}
// Queued and not sent: what an item drops when it no longer sends.
std::string unsentStatuses() {
    // Sending is left out because the client may already have the release; its record stays, as a
    // sent one does.
    return storedStatuses({SendStatus::Waiting, SendStatus::GaveUp});
}

// The range is tested before the number is used as an index: -1 and 4 both come back as GaveUp.
SendStatus statusFromStored(std::int64_t stored) {
    if (stored < 0 || stored >= static_cast<std::int64_t>(kStoredStatuses.size())) return SendStatus::GaveUp;
    return kStoredStatuses[static_cast<std::size_t>(stored)];
}

// A count kept in the file, within 0 and what an int holds.
int storedCount(std::int64_t stored) {
    // Clamped while still 64 bits wide, since the cast alone could turn a large number into a
    // negative one: -5 gives 0, and 3000000000 gives the highest int where an int has 32 bits.
    return static_cast<int>(std::clamp<std::int64_t>(stored, 0, std::numeric_limits<int>::max()));
}

// Two cases end as nullopt: a NULL column, and a number outside the range timeFromStored()
// accepts.
std::optional<WatchTime> timeAt(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return timeFromStored(row.integer(column));
}

// The counterpart of timeAt(): a missing time is stored as NULL, not as 0, which would read back
// as 1970.
void bindTime(Statement& statement, int index, const std::optional<WatchTime>& time) {
    if (time)
        statement.bind(index, storedTime(*time));
    else
        statement.bindNull(index);
}

// The highest order a table is given: far beyond what the program counts up to in any number of runs;
// a crafted file's larger number is taken as this (its rows then tie, and the trims break the ties).
constexpr std::int64_t kHighestOrder = std::int64_t{1} << 62;

// The number after the highest of an order column (1 for an empty table); sql gives the highest.
std::int64_t nextOrder(Database& db, const std::string& sql, const std::string& key = {}) {
    Statement& highest = db.cached(sql);
    // An empty key means that sql has no parameter to bind.
    if (!key.empty()) highest.bind(1, key);
    // max() over no rows still gives one row, holding NULL, which SQLite reads as the integer 0;
    // the first number is then 1.
    const std::int64_t stored = highest.step() ? highest.integer(0) : 0;
    // Reset at once, as only one row is read: a SELECT left standing on a row is still in
    // progress, and SQLite refuses VACUUM while one is.
    highest.reset();
    // The upper bound leaves room for the 1 added, so the sum cannot overflow or pass
    // kHighestOrder. A stored 7 gives 8, a stored -3 gives 1, and the largest 64-bit number gives
    // kHighestOrder.
    return std::clamp<std::int64_t>(stored, 0, kHighestOrder - 1) + 1;
}

bool isFollowedIn(Database& db, const std::string& key) {
    Statement& select = db.cached("SELECT 1 FROM watch_items WHERE item = ?");
    const bool followed = select.bind(1, key).step();
    select.reset();
    return followed;
}

WatchCounts countsOf(Database& db, const std::string& key) {
    // told = 0 is 1 for an untold row, so the sum counts those: three rows not looked at, with
    // told 1, 0 and 0, give 3 new and 2 untold. Over no rows sum() is NULL, which coalesce turns
    // into 0.
    Statement& count = db.cached("SELECT count(*), coalesce(sum(told = 0), 0) FROM watch_found "
                                 "WHERE item = ? AND looked_at IS NULL");
    // kept is true even when the item has no rows: callers come here once their writes have gone
    // through, and an exception would have skipped this.
    WatchCounts counts{true, 0, 0};
    if (count.bind(1, key).step()) {
        counts.newReleases = storedCount(count.integer(0));
        counts.untold = storedCount(count.integer(1));
    }
    count.reset();
    return counts;
}

// Only updates: for a key that is not followed it changes nothing, so followIn() inserts the row
// before calling it.
void writeRecord(Database& db, const std::string& key, const CheckRecord& record) {
    Statement& update = db.cached("UPDATE watch_items SET last_check = ?, last_rows = ?, empty_since = ?, "
                                  "failures = ?, failure = ?, baselined = ? WHERE item = ?");
    bindTime(update, 1, record.lastCheck);
    bindTime(update, 2, record.lastRows);
    bindTime(update, 3, record.emptySince);
    update.bind(4, static_cast<std::int64_t>(std::max(record.failures, 0)))
        .bind(5, record.failure)
        .bind(6, std::int64_t{record.baselined})
        .bind(7, key)
        .run();
}

// The item's rows of table (watch_seen, watch_found) beyond kept go, the lowest by order first.
void trimItemRows(Database& db, const std::string& table, const std::string& order, const std::string& key,
                  int kept) {
    // LIMIT is the number of rows too many: 5 rows with 3 to keep delete 2, while 2 rows give -1,
    // raised to 0. Without max() that -1 would mean no limit in SQLite and delete every row of the
    // item. The table and column names are joined into the text because SQL takes no parameters
    // there; they come from the two callers below, not from stored data.
    db.cached("DELETE FROM " + table + " WHERE item = ?1 AND link IN (SELECT link FROM " + table +
              " WHERE item = ?1 ORDER BY " + order + ", link LIMIT max((SELECT count(*) FROM " + table +
              " WHERE item = ?1) - ?2, 0))")
        .bind(1, key)
        .bind(2, static_cast<std::int64_t>(std::max(kept, 0)))
        .run();
}

// The item's seen releases beyond the limit go, those read longest ago first.
void trimSeen(Database& db, const std::string& key, int kept) {
    // All links of one check share a last_read, so within a check the link itself decides which go
    // first.
    trimItemRows(db, "watch_seen", "last_read", key, kept);
}

// The item's found releases beyond the limit go, the oldest first.
void trimFoundOf(Database& db, const std::string& key, int kept) {
    trimItemRows(db, "watch_found", "found_order", key, kept);
}

// Every item's found releases together beyond the limit go, the oldest first; true when any went.
bool trimAllFound(Database& db, int kept) {
    // Rows are picked by item and link together, because two items may have found the same link.
    db.cached("DELETE FROM watch_found WHERE (item, link) IN (SELECT item, link FROM watch_found "
              "ORDER BY found_order, item, link LIMIT max((SELECT count(*) FROM watch_found) - ?, 0))")
        .bind(1, static_cast<std::int64_t>(std::max(kept, 0)))
        .run();
    // changes() counts the rows of the latest INSERT, UPDATE or DELETE, so no other write may come
    // between the trim and this line.
    return db.integer("SELECT changes()") > 0;
}

// Beyond the limit the oldest finished records go, then, only when more than the limit wait (a client
// failing for days while the releases pour in), the oldest waiting ones.
void trimSends(Database& db, int kept) {
    // The IN test gives 1 for a finished record and 0 for another, and DESC puts the 1s first in
    // line to go. With room for 2 and the records waiting, sent, waiting in queued order, the sent
    // one goes although the first is older.
    db.cached(
          "DELETE FROM watch_sends WHERE release IN (SELECT release FROM watch_sends ORDER BY status IN " +
          finishedStatuses() +
          " DESC, queued_order, release LIMIT max((SELECT count(*) FROM watch_sends) - ?, 0))")
        .bind(1, static_cast<std::int64_t>(std::max(kept, 0)))
        .run();
}

void keepSend(Database& db, const SendRecord& record) {
    const std::int64_t order = nextOrder(db, "SELECT max(queued_order) FROM watch_sends");
    // A release has one record, updated on each later call. The update leaves queued_order out, so
    // a record keeps its place in the queue as it goes from waiting to sent; the new number is
    // used only for a release not yet in the table.
    Statement& upsert = db.cached(
        "INSERT INTO watch_sends(release, item, queued_order, status, attempts, failure, queued_at, sent_at, "
        "already_there) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(release) DO UPDATE SET item = "
        "excluded.item, "
        "status = excluded.status, attempts = excluded.attempts, failure = excluded.failure, "
        "queued_at = excluded.queued_at, sent_at = excluded.sent_at, already_there = excluded.already_there");
    upsert.bind(1, record.release)
        .bind(2, record.item)
        .bind(3, order)
        .bind(4, storedStatus(record.status))
        .bind(5, static_cast<std::int64_t>(std::max(record.attempts, 0)))
        .bind(6, record.failure)
        .bind(7, storedTime(record.queuedAt));
    bindTime(upsert, 8, record.sentAt);
    upsert.bind(9, std::int64_t{record.alreadyThere}).run();
}

void dropUnsent(Database& db, const std::string& key) {
    db.cached("DELETE FROM watch_sends WHERE item = ? AND status IN " + unsentStatuses()).bind(1, key).run();
}

} // namespace

// Asked before an item is followed and again for each row read back, so both sides take the same
// listings. A keyword of blanks alone is refused, but the length is that of the untrimmed text, in
// QString's UTF-16 units.
bool isFollowable(const Listing& listing) {
    if (listing.kind == Listing::Kind::Category)
        return listing.categoryIndex >= 0 &&
               static_cast<std::size_t>(listing.categoryIndex) < categories().size();
    const QString keyword = QString::fromStdString(listing.keyword);
    return !keyword.trimmed().isEmpty() && keyword.size() <= kLongestSearchKeyword;
}

// Items with nothing left to look at are absent from the map, not present with 0; callers must
// take a missing key as 0.
std::map<std::string, WatchCounts> everyItemsCounts(Database& db) {
    std::map<std::string, WatchCounts> counts;
    Statement& count = db.cached("SELECT item, count(*), coalesce(sum(told = 0), 0) FROM watch_found "
                                 "WHERE looked_at IS NULL GROUP BY item");
    while (count.step())
        counts[count.text(0)] = {true, storedCount(count.integer(1)), storedCount(count.integer(2))};
    return counts;
}

std::vector<WatchItem> readWatchItems(Database& db, const WatchLimits& limits) {
    // One grouped query before the loop, instead of a count for each item.
    const std::map<std::string, WatchCounts> counts = everyItemsCounts(db);
    std::vector<WatchItem> items;
    Statement& select = db.cached(
        "SELECT item, filter, lowest_lines, early_copies, auto_send, followed_at, last_check, last_rows, "
        "empty_since, failures, failure, baselined FROM watch_items ORDER BY position, item LIMIT ?");
    // A negative LIMIT means none in SQLite, so a negative setting is raised to 0 and reads
    // nothing.
    select.bind(1, static_cast<std::int64_t>(std::max(limits.items, 0)));
    while (select.step()) {
        const std::string key = select.text(0);
        const std::optional<Listing> listing = Listing::fromKey(key);
        // The key must come back unchanged from the listing made of it. Later updates and deletes
        // use listing.key(), so a row stored under another spelling would be shown but never
        // matched by them.
        if (!listing || !isFollowable(*listing) || listing->key() != key) continue;
        WatchItem item;
        item.listing = *listing;
        item.rules.filter = QString::fromStdString(select.text(1));
        item.rules.lowestLines = storedCount(select.integer(2));
        item.rules.earlyCopies = select.integer(3) != 0;
        item.autoSend = select.integer(4) != 0;
        item.followedAt = timeAt(select, 5);
        item.record.lastCheck = timeAt(select, 6);
        item.record.lastRows = timeAt(select, 7);
        item.record.emptySince = timeAt(select, 8);
        item.record.failures = storedCount(select.integer(9));
        item.record.failure = select.text(10);
        item.record.baselined = select.integer(11) != 0;
        if (const auto found = counts.find(key); found != counts.end()) {
            item.newReleases = found->second.newReleases;
            item.untold = found->second.untold;
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool followIn(Database& db, const WatchItem& item, const WatchLimits& limits) {
    const std::string key = item.listing.key();
    // Tested against the table itself, since follow() may have run before the saved items were
    // loaded.
    if (isFollowedIn(db, key) || db.integer("SELECT count(*) FROM watch_items") >= limits.items) return false;
    // One above the highest position, so a new item comes last; the gaps left by unfollowed items
    // do no harm: 1, 2 and 5 are followed by 6.
    const std::int64_t position = nextOrder(db, "SELECT max(position) FROM watch_items");
    Statement& insert = db.cached(
        "INSERT INTO watch_items(item, position, filter, lowest_lines, early_copies, auto_send, followed_at, "
        "failures, failure, baselined) VALUES(?, ?, ?, ?, ?, ?, ?, 0, '', 0)");
    insert.bind(1, key)
        .bind(2, position)
        .bind(3, item.rules.filter.toStdString())
        .bind(4, static_cast<std::int64_t>(std::max(item.rules.lowestLines, 0)))
        .bind(5, std::int64_t{item.rules.earlyCopies})
        .bind(6, std::int64_t{item.autoSend});
    // Unlike the record's times, a missing follow time is stored as 0, the start of 1970, and
    // reads back as that.
    bindTime(insert, 7, item.followedAt.value_or(WatchTime{}));
    insert.run();
    // The insert set only neutral values for the checks; the item's own record goes in here,
    // through the same statement a check uses.
    writeRecord(db, key, item.record);
    return true;
}

void unfollowIn(Database& db, const std::string& key) {
    // The table names come from this fixed list, so joining them into the SQL brings in no outside
    // text.
    for (const char* table : {"watch_items", "watch_seen", "watch_found"})
        db.cached(std::string("DELETE FROM ") + table + " WHERE item = ?").bind(1, key).run();
    dropUnsent(db, key);
}

void setRulesIn(Database& db, const std::string& key, const WatchRules& rules, bool autoSend) {
    db.cached("UPDATE watch_items SET filter = ?, lowest_lines = ?, early_copies = ?, auto_send = ? WHERE "
              "item = ?")
        .bind(1, rules.filter.toStdString())
        .bind(2, static_cast<std::int64_t>(std::max(rules.lowestLines, 0)))
        .bind(3, std::int64_t{rules.earlyCopies})
        .bind(4, std::int64_t{autoSend})
        .bind(5, key)
        .run();
    // Turning auto-send off also empties the item's queue, in the same transaction as the rule.
    if (!autoSend) dropUnsent(db, key);
}

std::optional<std::vector<bool>> seenIn(Database& db, const std::string& key,
                                        const std::vector<std::string>& links) {
    // An item not in the table has no seen links, so without this test every link would be
    // answered as unseen and pass for new.
    if (!isFollowedIn(db, key)) return std::nullopt;
    std::vector<bool> seen(links.size());
    Statement& select = db.cached("SELECT 1 FROM watch_seen WHERE item = ? AND link = ?");
    for (std::size_t at = 0; at < links.size(); ++at) {
        // A link that was found leaves the statement on a row, and SQLite refuses new bindings
        // until it is reset; the reset after the loop does this for the last link.
        select.reset();
        seen[at] = select.bind(1, key).bind(2, links[at]).step();
    }
    select.reset();
    return seen;
}

KeptCheck keepCheckIn(Database& db, const CheckResults& results, std::int64_t now,
                      const WatchLimits& limits) {
    const std::string key = results.item.key();
    KeptCheck kept;
    // The item may have been unfollowed while its check ran. Nothing is written then, as its rows
    // would belong to no item, and kept stays false in the answer.
    if (!isFollowedIn(db, key)) return kept;
    writeRecord(db, key, results.record);
    // A failed check hands over its record alone: no number is used up and the seen links stay as
    // they are.
    if (!results.seen.empty()) {
        // One number for the whole check, counted for each item apart. If the item's highest is 4,
        // every link read now gets 5, also those seen before, while links no longer listed keep 4
        // or less and are trimmed first.
        const std::int64_t check = nextOrder(db, "SELECT max(last_read) FROM watch_seen WHERE item = ?", key);
        Statement& seen = db.cached("INSERT INTO watch_seen(item, link, last_read) VALUES(?, ?, ?) "
                                    "ON CONFLICT DO UPDATE SET last_read = excluded.last_read");
        for (const std::string& link : results.seen) {
            seen.reset();
            seen.bind(1, key).bind(2, link).bind(3, check).run();
        }
        trimSeen(db, key, limits.seenPerItem);
    }
    if (!results.found.empty()) {
        // Numbers run across all items, so that the trim over the whole table can compare their
        // ages. With 8 next and the releases C, B, A handed over newest first, A gets 8, B 9 and C
        // 10, and foundIn() shows C first.
        std::int64_t order = nextOrder(db, "SELECT max(found_order) FROM watch_found");
        // A release the item already has is ignored, which keeps its place and whether it was told
        // or looked at; the number it would have taken is skipped.
        Statement& found = db.cached("INSERT OR IGNORE INTO watch_found(item, link, found_order, found_at, "
                                     "published, title, year, quality, "
                                     "tracks, name, size, told) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        // The oldest first, so that the newest has the highest order.
        for (auto release = results.found.rbegin(); release != results.found.rend(); ++release) {
            found.reset();
            found.bind(1, key)
                .bind(2, release->link)
                .bind(3, order++)
                .bind(4, now)
                .bind(5, release->published)
                .bind(6, release->title)
                .bind(7, release->year)
                .bind(8, release->quality)
                .bind(9, release->tracks)
                .bind(10, release->name)
                .bind(11, release->size)
                .run();
        }
        trimFoundOf(db, key, limits.foundPerItem);
        // The trim above touches this item alone, but this one may remove rows of others, so only
        // then are everyone's counts sent back.
        if (trimAllFound(db, limits.found)) kept.everyItem = everyItemsCounts(db);
    }
    // In the same transaction as the seen links, so no release is marked seen while its place in
    // the send queue is lost.
    if (!results.sends.empty()) keepSendsIn(db, results.sends, limits);
    // Read after both trims, so that it counts only the rows still there.
    kept.counts = countsOf(db, key);
    return kept;
}

std::vector<FoundRelease> foundIn(Database& db, const std::string& key, const WatchLimits& limits) {
    std::vector<FoundRelease> found;
    Statement& select = db.cached(
        "SELECT link, found_at, published, title, year, quality, tracks, name, size, told, looked_at "
        "FROM watch_found WHERE item = ? ORDER BY found_order DESC LIMIT ?");
    select.bind(1, key).bind(2, static_cast<std::int64_t>(std::max(limits.foundPerItem, 0)));
    while (select.step()) {
        FoundRelease release;
        release.release.link = select.text(0);
        release.foundAt = timeAt(select, 1);
        release.release.published = select.text(2);
        release.release.title = select.text(3);
        release.release.year = select.text(4);
        release.release.quality = select.text(5);
        release.release.tracks = select.text(6);
        release.release.name = select.text(7);
        release.release.size = select.text(8);
        release.told = select.integer(9) != 0;
        // Only whether a time is there matters; a stored time that could not be read back still
        // means looked at.
        release.lookedAt = !select.isNull(10);
        found.push_back(std::move(release));
    }
    return found;
}

WatchCounts lookedAtIn(Database& db, const std::string& key, std::int64_t now) {
    // Looking also counts as telling, so no notification follows for these. Rows looked at before
    // are left out and keep their first time.
    db.cached("UPDATE watch_found SET looked_at = ?, told = 1 WHERE item = ? AND looked_at IS NULL")
        .bind(1, now)
        .bind(2, key)
        .run();
    return countsOf(db, key);
}

WatchCounts toldIn(Database& db, const std::string& key) {
    // looked_at is not touched, so the releases still count as new for the panel.
    db.cached("UPDATE watch_found SET told = 1 WHERE item = ? AND told = 0").bind(1, key).run();
    return countsOf(db, key);
}

std::vector<SendRecord> readSends(Database& db, const WatchLimits& limits) {
    std::vector<SendRecord> records;
    Statement& select =
        db.cached("SELECT release, item, status, attempts, failure, queued_at, sent_at, already_there "
                  "FROM watch_sends ORDER BY queued_order LIMIT ?");
    select.bind(1, static_cast<std::int64_t>(std::max(limits.sends, 0)));
    while (select.step()) {
        SendRecord record;
        record.release = select.text(0);
        record.item = select.text(1);
        record.status = statusFromStored(select.integer(2));
        record.attempts = storedCount(select.integer(3));
        record.failure = select.text(4);
        // Not known: as old as can be.
        record.queuedAt = timeFromStored(select.integer(5)).value_or(WatchTime{});
        record.sentAt = timeAt(select, 6);
        record.alreadyThere = select.integer(7) != 0;
        // The release is the record's key, so a row without one is dropped, just as keepSendsIn()
        // refuses to store one.
        if (!record.release.empty()) records.push_back(std::move(record));
    }
    return records;
}

void keepSendsIn(Database& db, const std::vector<SendRecord>& records, const WatchLimits& limits) {
    for (const SendRecord& record : records)
        if (!record.release.empty()) keepSend(db, record);
    // Once, after all records are in: the table may pass the limit for a moment within the
    // transaction, and the trim weighs old and new records together.
    trimSends(db, limits.sends);
}

void trimWatchTables(Database& db, const WatchLimits& limits) {
    std::vector<std::string> keys;
    Statement& select = db.cached("SELECT DISTINCT item FROM watch_seen");
    // The keys are gathered before anything is deleted, because SQLite leaves open what a SELECT
    // returns when rows of its table are deleted while it is being stepped.
    while (select.step())
        keys.push_back(select.text(0));
    for (const std::string& key : keys)
        trimSeen(db, key, limits.seenPerItem);
    keys.clear();
    Statement& found = db.cached("SELECT DISTINCT item FROM watch_found");
    while (found.step())
        keys.push_back(found.text(0));
    for (const std::string& key : keys)
        trimFoundOf(db, key, limits.foundPerItem);
    // After the trims for each item, so that this one removes only what is still too much for all
    // of them together.
    trimAllFound(db, limits.found);
    trimSends(db, limits.sends);
}

} // namespace pianta
