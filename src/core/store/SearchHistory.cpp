#include "core/store/SearchHistory.h"

#include "core/rules/SearchKeyword.h"
#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace pianta {
namespace {

// The longest keyword read, in UTF-8 bytes: each UTF-16 unit of the search box takes at most three.
constexpr int kLongestKeywordBytes = 3 * kLongestSearchKeyword;
// Entries looked at while reading the history: those too long to keep are passed over, up to this many.
constexpr int kEntriesLookedAt = 4 * kLongestSearchHistory;

// The keyword at position, when it is one the search box could have taken; read with the connection's
// length bound lowered, so that a longer one is refused before it is read at all.
std::optional<QString> keywordAt(Database& db, std::int64_t position) {
    const int bound = db.setLengthLimit(kLongestKeywordBytes);
    std::optional<QString> keyword;
    try {
        Statement& select = db.cached("SELECT keyword FROM search_history WHERE position = ?");
        if (select.bind(1, position).step()) keyword = QString::fromStdString(select.text(0));
        select.reset();
    } catch (const DatabaseError& error) {
        db.setLengthLimit(bound);
        if (error.code() != SQLITE_TOOBIG) throw;
        return std::nullopt;
    }
    db.setLengthLimit(bound);
    if (keyword && keyword->size() > kLongestSearchKeyword) return std::nullopt;
    return keyword;
}

// Newest first, at most limit entries (clamped to 0..kLongestSearchHistory).
QStringList load(Database& db, int limit = kLongestSearchHistory) {
    const int kept = std::clamp(limit, 0, kLongestSearchHistory);
    std::vector<std::int64_t> positions;
    Statement& select = db.cached("SELECT position FROM search_history ORDER BY position LIMIT ?");
    select.bind(1, static_cast<std::int64_t>(kEntriesLookedAt));
    while (select.step())
        positions.push_back(select.integer(0));
    QStringList keywords;
    for (const std::int64_t position : positions) {
        if (keywords.size() >= kept) break;
        if (std::optional<QString> keyword = keywordAt(db, position)) keywords.append(std::move(*keyword));
    }
    return keywords;
}

// The table is rewritten whole, as a new keyword in front shifts the positions of the others.
// Deleting first keeps old rows from clashing with new ones on position or the UNIQUE keyword.
void save(Database& db, const QStringList& keywords) {
    db.cached("DELETE FROM search_history").run();
    Statement& insert = db.cached("INSERT INTO search_history(position, keyword) VALUES(?, ?)");
    for (qsizetype position = 0; position < keywords.size(); ++position) {
        insert.reset();
        insert.bind(1, static_cast<std::int64_t>(position)).bind(2, keywords[position].toStdString()).run();
    }
}

QStringList trimmed(QStringList history, int limit) {
    const qsizetype kept = std::clamp(limit, 0, kLongestSearchHistory);
    if (history.size() > kept) history.resize(kept);
    return history;
}

} // namespace

QStringList withSearched(QStringList history, const QString& keyword, int limit) {
    const QString entry = keyword.trimmed();
    if (!entry.isEmpty() && entry.size() <= kLongestSearchKeyword) {
        history.removeAll(entry);
        history.prepend(entry);
    }
    return trimmed(std::move(history), limit);
}

SearchHistory::SearchHistory(Store& store, int limit, QObject* parent) : QObject(parent), store_(store) {
    store_.ask<QStringList>(
        StoreArea::History, this,
        [limit](StoreWorker& worker) { return load(worker.database(StoreArea::History), limit); },
        [this](QStringList saved) {
            // An edit's answer is on its way with the saved history and the edit both.
            if (editsUnanswered_ > 0) return;
            keywords_ = std::move(saved);
            emit changed();
        });
}

void SearchHistory::add(const QString& keyword, int limit) {
    edit([keyword, limit](QStringList history) { return withSearched(std::move(history), keyword, limit); });
}

void SearchHistory::remove(const QString& keyword) {
    edit([keyword](QStringList history) {
        history.removeAll(keyword);
        return history;
    });
}

void SearchHistory::clear() {
    edit([](const QStringList&) { return QStringList(); });
}

void SearchHistory::trimTo(int limit) {
    edit([limit](QStringList history) { return trimmed(std::move(history), limit); });
}

// change runs twice, on two threads, so it must hold its arguments by value and depend on nothing
// but the list it is given. If x is saved but not yet read when y is added, the list shows y, and
// the answer then brings y, x.
void SearchHistory::edit(std::function<QStringList(QStringList)> change) {
    keywords_ = change(keywords_);
    ++editsUnanswered_;
    emit changed();
    // A failed write answers nullopt: the history shown stays as edited here.
    store_.ask<std::optional<QStringList>>(
        StoreArea::History, this,
        [change](StoreWorker& worker) {
            QStringList saved;
            worker.write(StoreArea::History, [&](Database& db) {
                saved = change(load(db));
                save(db, saved);
            });
            return std::optional<QStringList>(std::move(saved));
        },
        [this](std::optional<QStringList> saved) {
            // Only the last edit's answer holds every edit made here.
            if (--editsUnanswered_ > 0 || !saved || *saved == keywords_) return;
            keywords_ = std::move(*saved);
            emit changed();
        });
}

} // namespace pianta
