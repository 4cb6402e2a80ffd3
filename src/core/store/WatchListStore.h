#pragma once
// What the store keeps of the watch list (订阅): the listings the user follows with their rules, what
// each has seen, the new releases its checks found, each one's last check and back-off, and the
// auto-send records. Across a restart it goes on where the last run ended; a release is new when the
// store has never seen it for that item.
//
// Made over the Store once, by whoever owns the checker and the panel, and gone before the Store (as
// the store's other objects are).
//
// How the panel uses it: on loaded() (the getters answer nothing until then) show items(), again on
// each changed(); follow(), unfollow() and setRules() take effect here at once. Selecting an item shows
// found() and calls lookedAt(): its count falls to 0 and nothing of it is told again.
//
// How the checker uses it: after loaded(), give each item's record to its CheckSchedule, and build its
// SendLedger from loadSends(). In a check, ask seenAmong() for each page's links (nullopt: the store
// cannot tell, the check fails rather than call everything new); at its end hand keepCheck() the
// results (a failed check: its record alone). The answer's counts say what to tell: untold releases go
// into one notification, then told(); an item loaded with untold ones was found by a run that ended
// before it told them. Before handing a release to the download client keepSends() its record as
// Sending and wait for the answer; keepSends() what came of it after.
//
// A store that cannot write (read-only, locked, full) is told once, as its other faults are, and the
// watch list goes on for the run in memory (WatchStorage.h).

#include "core/store/WatchRecords.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pianta {

class Database;
class Store;
class WatchStorage;

class WatchListStore : public QObject {
    Q_OBJECT

  public:
    enum class FollowResult {
        Followed,
        AlreadyFollowed,
        TooMany,       // StoreLimits::watch.items are followed
        NotFollowable, // no category of the box, or a blank keyword or one longer than the box takes
    };

    // Reads the followed items; brings the tables within the store's limits.
    explicit WatchListStore(Store& store, QObject* parent = nullptr);
    ~WatchListStore() override;

    bool isLoaded() const { return loaded_; }
    // In the order followed.
    const std::vector<WatchItem>& items() const { return items_; }
    const WatchItem* item(const Listing& listing) const;

    FollowResult follow(const Listing& listing, const WatchRules& rules = {}, bool autoSend = false);
    // Forgets the item, what it has seen and found, and what it queued and did not send.
    void unfollow(const Listing& listing);
    // With autoSend off, what it queued and did not send goes.
    void setRules(const Listing& listing, const WatchRules& rules, bool autoSend);

    // For each link, whether the item has seen it; nullopt when the store cannot tell.
    void seenAmong(const Listing& listing, std::vector<std::string> links, QObject* receiver,
                   std::function<void(std::optional<std::vector<bool>>)> done);
    // Keeps a check's results as one transaction (see CheckResults); the record shows in items() at
    // once, the counts when done gets them (kept false: not kept, not even in memory).
    void keepCheck(CheckResults results, QObject* receiver, std::function<void(WatchCounts)> done);

    // The item's found releases, newest first (at most StoreLimits::watch.foundPerItem).
    void found(const Listing& listing, QObject* receiver,
               std::function<void(std::vector<FoundRelease>)> done);
    // The user looked at the item's found releases: none of them is new any more, nor told.
    void lookedAt(const Listing& listing);
    // A notification has counted the item's untold releases.
    void told(const Listing& listing);

    // Every auto-send record, in the order queued; one kept as Sending comes back as Sending.
    void loadSends(QObject* receiver, std::function<void(std::vector<SendRecord>)> done);
    // Keeps the records, committed before done gets true (false: not kept, not even in memory).
    void keepSends(std::vector<SendRecord> records, QObject* receiver, std::function<void(bool)> done);

  signals:
    void loaded();
    // The items, a rule, a record or a count changed.
    void changed();

  private:
    using Edit = std::function<void(std::vector<WatchItem>&)>;
    // Applies edit to the items here at once, and again to the saved ones when they arrive.
    void edit(const Edit& change);
    void post(std::function<void(Database&)> change);
    // done's counts into the item, then done.
    std::function<void(WatchCounts)> settingCounts(const Listing& listing,
                                                   std::function<void(WatchCounts)> done);
    WatchItem* findItem(const Listing& listing);

    Store& store_;
    // On the store thread only (each job holds it): where the tables are.
    std::shared_ptr<WatchStorage> storage_;
    std::vector<WatchItem> items_;
    std::vector<Edit> editsBeforeLoad_;
    bool loaded_ = false;
};

} // namespace pianta
