/*
 * Keeps two tables of the history database: release_marks, a row for each link with a time column
 * for each kind of mark, and shown_releases, a row for each listing and link shown. Calls take the
 * time and copy their arguments into a job, and the SQL runs in the StoreWorker. showPage reads
 * what was known before it records the visit, so a page never counts as seen because of itself.
 */
#include "core/store/ReleaseMarks.h"

#include "core/store/Store.h"
#include "core/store/StoreTime.h"
#include "core/store/StoreWorker.h"

#include <algorithm>
#include <string_view>

namespace pianta {
namespace {

// The column of release_marks for each MarkKind, in its order.
constexpr std::string_view kMarkColumns[kMarkKinds] = {
    "previewed_at",     "torrent_copied_at", "torrent_opened_at", "magnet_copied_at",
    "magnet_opened_at", "played_at",         "pushed_at",
};

// Selects the columns in kMarkColumns order, so that a result column's index is also the
// MarkKind's value.
std::string selectMarksSql() {
    std::string sql = "SELECT ";
    for (std::size_t kind = 0; kind < kMarkKinds; ++kind) {
        if (kind > 0) sql += ", ";
        sql += kMarkColumns[kind];
    }
    return sql + " FROM release_marks WHERE link = ?";
}

// Answers one entry for each link, in the order given; a link without a row keeps its entry with
// every time empty.
std::vector<ReleaseMarkTimes> marksOf(Database& db, const std::vector<std::string>& links) {
    static const std::string sql = selectMarksSql();
    std::vector<ReleaseMarkTimes> marks(links.size());
    Statement& select = db.cached(sql);
    for (std::size_t row = 0; row < links.size(); ++row) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        select.reset();
        if (!select.bind(1, links[row]).step()) continue;
        for (std::size_t kind = 0; kind < kMarkKinds; ++kind) {
            const int column = static_cast<int>(kind);
            // NULL means never done; a stored value that is no valid time still counts as done, at
            // kUnknownMarkTime.
            if (!select.isNull(column))
                marks[row].at[kind] = timeFromStored(select.integer(column)).value_or(kUnknownMarkTime);
        }
    }
    select.reset();
    return marks;
}

// Every read comes before the first insert: the other way round, each row would come back as shown
// before.
ShownPage showPageIn(Database& db, const std::string& listing, const std::vector<std::string>& links,
                     std::int64_t now) {
    ShownPage page;
    Statement& anyShown = db.cached("SELECT 1 FROM shown_releases WHERE listing = ? LIMIT 1");
    page.listingSeenBefore = anyShown.bind(1, listing).step();
    anyShown.reset();
    std::vector<ReleaseMarkTimes> marks = marksOf(db, links);
    page.releases.resize(links.size());
    Statement& seen = db.cached("SELECT 1 FROM shown_releases WHERE listing = ? AND link = ?");
    for (std::size_t row = 0; row < links.size(); ++row) {
        seen.reset();
        page.releases[row].marks = marks[row];
        page.releases[row].shownBefore = seen.bind(1, listing).bind(2, links[row]).step();
    }
    seen.reset();
    // A repeat visit renews shown_at, so releases still being listed outlast older ones when the
    // constructor trims the table.
    Statement& record = db.cached("INSERT INTO shown_releases(listing, link, shown_at) VALUES(?, ?, ?) "
                                  "ON CONFLICT DO UPDATE SET shown_at = excluded.shown_at");
    for (const std::string& link : links) {
        record.reset();
        record.bind(1, listing).bind(2, link).bind(3, now).run();
    }
    return page;
}

} // namespace

// A mark at kUnknownMarkTime counts too, since it holds a value.
bool ReleaseMarkTimes::any() const {
    return std::any_of(at.begin(), at.end(), [](const auto& time) { return time.has_value(); });
}

ReleaseMarks::ReleaseMarks(Store& store) : store_(store) {
    const int kept = store_.limits().shownEntries;
    // The job captures the limit by value and needs nothing of this object when it runs.
    store_.post(StoreArea::History, [kept](StoreWorker& worker) {
        worker.write(StoreArea::History,
                     [kept](Database& db) { deleteAllButNewest(db, "shown_releases", "shown_at", kept); });
    });
}

void ReleaseMarks::showPage(const Listing& listing, std::vector<std::string> links, QObject* receiver,
                            std::function<void(ShownPage)> done) {
    // Taken before the job is queued, so shown_at is the time of the call however long the job
    // waits.
    const std::int64_t now = storedTime(store_.now());
    store_.ask<ShownPage>(
        StoreArea::History, receiver,
        [key = listing.key(), links = std::move(links), now](StoreWorker& worker) {
            ShownPage page;
            try {
                worker.write(StoreArea::History,
                             [&](Database& db) { page = showPageIn(db, key, links, now); });
            } catch (const DatabaseError& error) {
                // The visit cannot be recorded (another program's lock, a full disk): the marks can
                // still be read.
                worker.fail(StoreArea::History, error);
                // When showPageIn threw, page was never assigned: its rows are made here, and
                // listingSeenBefore stays false, so that the window marks no row new.
                page.releases.resize(links.size());
                const std::vector<ReleaseMarkTimes> marks =
                    marksOf(worker.database(StoreArea::History), links);
                for (std::size_t row = 0; row < links.size(); ++row)
                    page.releases[row].marks = marks[row];
            }
            return page;
        },
        std::move(done));
}

void ReleaseMarks::lookUp(std::vector<std::string> links, QObject* receiver,
                          std::function<void(std::vector<ReleaseMarkTimes>)> done) {
    store_.ask<std::vector<ReleaseMarkTimes>>(
        StoreArea::History, receiver,
        [links = std::move(links)](StoreWorker& worker) {
            return marksOf(worker.database(StoreArea::History), links);
        },
        std::move(done));
}

// Returns the time at once, before the queued write has run; the same moment goes into the row.
std::chrono::system_clock::time_point ReleaseMarks::mark(const std::string& link, MarkKind kind) {
    const std::chrono::system_clock::time_point now = store_.now();
    // SQL cannot bind a column name as a parameter, so it is joined into the text, taken from the
    // fixed table and never from input.
    const std::string column(kMarkColumns[static_cast<std::size_t>(kind)]);
    store_.post(StoreArea::History, [link, column, at = storedTime(now)](StoreWorker& worker) {
        worker.write(StoreArea::History, [&](Database& db) {
            // Only this kind's column changes on conflict: Previewed and then MagnetCopied on one
            // link leave a single row with previewed_at and magnet_copied_at both set.
            db.cached("INSERT INTO release_marks(link, " + column +
                      ") VALUES(?, ?) ON CONFLICT(link) DO UPDATE SET " + column + " = excluded." + column)
                .bind(1, link)
                .bind(2, at)
                .run();
        });
    });
    return now;
}

// Both tables go together, so the next showPage of any listing answers as a first visit; the
// search history in the same database stays.
void ReleaseMarks::clear() {
    store_.post(StoreArea::History, [](StoreWorker& worker) {
        worker.write(StoreArea::History, [](Database& db) {
            db.execute("DELETE FROM release_marks; DELETE FROM shown_releases;");
        });
    });
}

} // namespace pianta
