/*
 * Keeps the search keywords twice: a list in memory that the window reads, and the search_history
 * table on the store thread. The constructor queues a read of the table; every edit goes through
 * edit(), which applies one function to the list at once and the same function to the table later.
 * editsUnanswered_ counts the edits still waiting, so that only the last answer can replace the
 * list.
 */
#include "core/store/SearchHistory.h"

#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

#include <algorithm>
#include <optional>

namespace pianta {
namespace {

QStringList load(Database& db) {
    QStringList keywords;
    Statement& select = db.cached("SELECT keyword FROM search_history ORDER BY position");
    while (select.step())
        keywords.append(QString::fromStdString(select.text(0)));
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

// With history b, a and keyword " a " at limit 2, the old a is removed and a is put in front: a,
// b. At limit 0 the entry is added and then cut again, leaving an empty list.
QStringList withSearched(QStringList history, const QString& keyword, int limit) {
    const QString entry = keyword.trimmed();
    if (!entry.isEmpty()) {
        history.removeAll(entry);
        history.prepend(entry);
    }
    return trimmed(std::move(history), limit);
}

SearchHistory::SearchHistory(Store& store, QObject* parent) : QObject(parent), store_(store) {
    store_.ask<QStringList>(
        StoreArea::History, this,
        [](StoreWorker& worker) { return load(worker.database(StoreArea::History)); },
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
