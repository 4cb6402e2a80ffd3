/*
 * Keeps the followed items in memory for the panel and the checker, and hands each change and
 * question to the store thread, where WatchStorage picks the database and the functions of
 * WatchTables run on it. A change of the list or its rules is applied to items_ first and posted
 * after, so the getters show it without waiting for the disk. Until the saved list arrives, such
 * changes are also recorded and then replayed over it. Counts travel the other way: the tables
 * work them out, and the answers overwrite what items_ holds. Each job shares ownership of
 * storage_, so on the store thread it needs nothing else of this object.
 */
#include "core/store/WatchListStore.h"

#include "core/store/Store.h"
#include "core/store/StoreTime.h"
#include "core/store/StoreWorker.h"
#include "core/store/WatchStorage.h"
#include "core/store/WatchTables.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace pianta {
namespace {

// Takes the list as an argument, so that an edit can ask it of the list it is handed.
bool holds(const std::vector<WatchItem>& items, const Listing& listing) {
    return std::any_of(items.begin(), items.end(),
                       [&](const WatchItem& item) { return item.listing == listing; });
}

} // namespace

WatchListStore::WatchListStore(Store& store, QObject* parent)
    : QObject(parent), store_(store), storage_(std::make_shared<WatchStorage>()) {
    const WatchLimits limits = store_.limits().watch;
    // Posted before the read below, so the items' counts are taken from tables already trimmed.
    post([limits](Database& db) { trimWatchTables(db, limits); });
    store_.ask<std::vector<WatchItem>>(
        StoreArea::History, this,
        [storage = storage_, limits](StoreWorker& worker) {
            return readWatchItems(storage->database(worker), limits);
        },
        [this](std::vector<WatchItem> saved) {
            // The saved list replaces the one here, then the recorded edits run over it. With A
            // followed before the load and B and C saved, items_ goes from [A] to [B, C] and then
            // to [B, C, A]. The jobs that write those edits were posted after this read, so the
            // saved list does not hold them yet.
            items_ = std::move(saved);
            for (const Edit& change : std::exchange(editsBeforeLoad_, {}))
                change(items_);
            // Set only after the replay; from here on edit() records nothing more.
            loaded_ = true;
            emit loaded();
            emit changed();
        });
}

WatchListStore::~WatchListStore() = default;

const WatchItem* WatchListStore::item(const Listing& listing) const {
    // The pointer returned points into items_, so it holds only until an item is added or removed
    // or the saved list comes in.
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const WatchItem& item) { return item.listing == listing; });
    return found == items_.end() ? nullptr : &*found;
}

WatchItem* WatchListStore::findItem(const Listing& listing) {
    // Casting const away is allowed here: this method is not const, so the item found belongs to a
    // vector that may be changed.
    return const_cast<WatchItem*>(std::as_const(*this).item(listing));
}

// Before the load a change runs twice, on two different lists and the second time after the caller
// has returned. It must therefore hold its values by copy and rely on nothing but the list it is
// given.
void WatchListStore::edit(const Edit& change) {
    change(items_);
    if (!loaded_) editsBeforeLoad_.push_back(change);
    emit changed();
}

void WatchListStore::post(std::function<void(Database&)> change) {
    // WatchStorage commits the change as a transaction of its own; nothing is answered to the
    // caller.
    store_.post(StoreArea::History, [storage = storage_, change = std::move(change)](StoreWorker& worker) {
        storage->write(worker, change);
    });
}

WatchListStore::FollowResult WatchListStore::follow(const Listing& listing, const WatchRules& rules,
                                                    bool autoSend) {
    if (!isFollowable(listing)) return FollowResult::NotFollowable;
    if (holds(items_, listing)) return FollowResult::AlreadyFollowed;
    const WatchLimits limits = store_.limits().watch;
    if (static_cast<int>(items_.size()) >= limits.items) return FollowResult::TooMany;
    WatchItem item;
    item.listing = listing;
    item.rules = rules;
    item.autoSend = autoSend;
    item.followedAt = store_.now();
    // Both tests are repeated inside the edit: before the load, items_ held only what this run had
    // followed, so the replay may meet the same listing, or a full list, among the saved items.
    // followIn() makes the same two tests against the table.
    edit([item, most = limits.items](std::vector<WatchItem>& items) {
        if (!holds(items, item.listing) && static_cast<int>(items.size()) < most) items.push_back(item);
    });
    post([item, limits](Database& db) { followIn(db, item, limits); });
    return FollowResult::Followed;
}

void WatchListStore::unfollow(const Listing& listing) {
    // An item that is not followed is passed over, here and in the tables, where no row matches
    // its key.
    edit([listing](std::vector<WatchItem>& items) {
        std::erase_if(items, [&](const WatchItem& item) { return item.listing == listing; });
    });
    post([key = listing.key()](Database& db) { unfollowIn(db, key); });
}

void WatchListStore::setRules(const Listing& listing, const WatchRules& rules, bool autoSend) {
    edit([listing, rules, autoSend](std::vector<WatchItem>& items) {
        for (WatchItem& item : items) {
            if (item.listing != listing) continue;
            item.rules = rules;
            item.autoSend = autoSend;
        }
    });
    post([key = listing.key(), rules, autoSend](Database& db) { setRulesIn(db, key, rules, autoSend); });
}

void WatchListStore::seenAmong(const Listing& listing, std::vector<std::string> links, QObject* receiver,
                               std::function<void(std::optional<std::vector<bool>>)> done) {
    store_.ask<std::optional<std::vector<bool>>>(
        StoreArea::History, receiver,
        [storage = storage_, key = listing.key(), links = std::move(links)](StoreWorker& worker) {
            return seenIn(storage->database(worker), key, links);
        },
        std::move(done));
}

std::function<void(WatchCounts)> WatchListStore::settingCounts(const Listing& listing,
                                                               std::function<void(WatchCounts)> done) {
    // The store answers in the order asked: the last answer holds every change before it.
    return [this, listing, done = std::move(done)](WatchCounts counts) {
        // The item is looked up when the answer arrives, not when the job is asked: by then it may
        // be unfollowed, or moved in memory by another change. Counts not kept leave the item as
        // it is, but done still gets them.
        if (WatchItem* item = counts.kept ? findItem(listing) : nullptr) {
            item->newReleases = counts.newReleases;
            item->untold = counts.untold;
            emit changed();
        }
        if (done) done(counts);
    };
}

void WatchListStore::keepCheck(CheckResults results, QObject* receiver,
                               std::function<void(WatchCounts)> done) {
    if (WatchItem* item = findItem(results.item)) {
        item->record = results.record;
        emit changed();
    }
    // Copied out before results is moved into the job, since the order in which the arguments of
    // ask() are evaluated is not fixed.
    const Listing listing = results.item;
    const std::int64_t now = storedTime(store_.now());
    // The counts go into the item whether or not the caller still waits for them.
    auto reply = [guard = QPointer<QObject>(receiver), done = std::move(done)](WatchCounts counts) {
        // The guard is null once the receiver is destroyed, and also when none was given; done is
        // then not called.
        if (guard && done) done(counts);
    };
    store_.ask<KeptCheck>(
        StoreArea::History, this,
        [storage = storage_, results = std::move(results), now,
         limits = store_.limits().watch](StoreWorker& worker) {
            KeptCheck kept;
            // WatchStorage may run this twice, on the file and then in memory when the file could
            // not be written. The assignment replaces the whole result, so nothing of the first
            // run stays in it.
            storage->write(worker, [&](Database& db) { kept = keepCheckIn(db, results, now, limits); });
            return kept;
        },
        [this, answer = settingCounts(listing, std::move(reply))](KeptCheck kept) {
            // Filled only when the limit on all found releases together removed rows, which may
            // belong to other items. An item missing from the map has nothing left to look at,
            // hence 0. This comes before answer(), so that its changed() shows these counts too.
            if (kept.everyItem) {
                for (WatchItem& item : items_) {
                    const auto counts = kept.everyItem->find(item.listing.key());
                    item.newReleases = counts == kept.everyItem->end() ? 0 : counts->second.newReleases;
                    item.untold = counts == kept.everyItem->end() ? 0 : counts->second.untold;
                }
            }
            answer(kept.counts);
        });
}

void WatchListStore::found(const Listing& listing, QObject* receiver,
                           std::function<void(std::vector<FoundRelease>)> done) {
    store_.ask<std::vector<FoundRelease>>(
        StoreArea::History, receiver,
        [storage = storage_, key = listing.key(), limits = store_.limits().watch](StoreWorker& worker) {
            return foundIn(storage->database(worker), key, limits);
        },
        std::move(done));
}

void WatchListStore::lookedAt(const Listing& listing) {
    // The counts fall here at once, but the job is asked even when they are 0 already: a check
    // kept just before may not have answered yet. Its answer may show its counts for a moment,
    // until the answer to this job sets them to those of the table.
    if (WatchItem* item = findItem(listing); item && (item->newReleases > 0 || item->untold > 0)) {
        item->newReleases = 0;
        item->untold = 0;
        emit changed();
    }
    const std::int64_t now = storedTime(store_.now());
    store_.ask<WatchCounts>(
        StoreArea::History, this,
        [storage = storage_, key = listing.key(), now](StoreWorker& worker) {
            WatchCounts counts;
            storage->write(worker, [&](Database& db) { counts = lookedAtIn(db, key, now); });
            return counts;
        },
        settingCounts(listing, {}));
}

void WatchListStore::told(const Listing& listing) {
    // Only untold falls: with 3 new releases of which 2 are untold, the item still shows 3 after
    // the notification.
    if (WatchItem* item = findItem(listing); item && item->untold > 0) {
        item->untold = 0;
        emit changed();
    }
    store_.ask<WatchCounts>(
        StoreArea::History, this,
        [storage = storage_, key = listing.key()](StoreWorker& worker) {
            WatchCounts counts;
            storage->write(worker, [&](Database& db) { counts = toldIn(db, key); });
            return counts;
        },
        settingCounts(listing, {}));
}

void WatchListStore::loadSends(QObject* receiver, std::function<void(std::vector<SendRecord>)> done) {
    store_.ask<std::vector<SendRecord>>(
        StoreArea::History, receiver,
        [storage = storage_, limits = store_.limits().watch](StoreWorker& worker) {
            return readSends(storage->database(worker), limits);
        },
        std::move(done));
}

void WatchListStore::keepSends(std::vector<SendRecord> records, QObject* receiver,
                               std::function<void(bool)> done) {
    store_.ask<bool>(
        StoreArea::History, receiver,
        [storage = storage_, records = std::move(records),
         limits = store_.limits().watch](StoreWorker& worker) {
            storage->write(worker, [&](Database& db) { keepSendsIn(db, records, limits); });
            // Reached only once the write is committed; an exception from it skips this line.
            return true;
        },
        [done = std::move(done)](bool kept) {
            if (done) done(kept);
        });
}

} // namespace pianta
