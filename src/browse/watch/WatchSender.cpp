/*
 * Carries queued releases from the ledger to the download client, one round per item at a time.
 * sendDue() takes the item's due releases and asks the detail loader for each page; the last
 * answer leads to linksRead(), which marks the ledger, has the store keep the records and only
 * then calls the client. The outcomes go back into the ledger and the store, and answered() counts
 * them for roundFinished. All steps share one Round through a shared_ptr, which keeps it alive
 * across the asynchronous answers.
 */
#include "browse/watch/WatchSender.h"

#include "browse/details/DetailLoader.h"
#include "browse/watch/ReleaseSender.h"
#include "core/async/Clock.h"
#include "core/store/WatchListStore.h"

#include <memory>

namespace pianta {
namespace {

constexpr const char* kNoLink = "详情页中没有磁力链接或种子链接";

} // namespace

// One item's sends on their way. Filled by sendDue(), links[i] and failures[i] belong to
// releases[i], and waiting counts the detail pages still to be answered.
struct WatchSender::Round {
    Listing item;
    std::vector<std::string> releases; // detail links, as queued
    std::vector<std::string> links;    // what goes to the client, one a release; "" when none was read
    std::vector<std::string> failures; // why none was read
    int waiting = 0;
};

WatchSender::WatchSender(SiteAddresses site, WatchListStore& store, DetailLoader& details,
                         ReleaseSender& sender, Clock& clock, QObject* parent)
    : QObject(parent), site_(std::move(site)), store_(store), details_(details), sender_(sender),
      clock_(clock) {
    store_.loadSends(this, [this](std::vector<SendRecord> kept) {
        // The ledger is replaced whole here, so anything put in earlier would be lost; queue()
        // therefore takes nothing until ready_ is set.
        ledger_ = SendLedger(std::move(kept));
        ready_ = true;
        emit becameReady();
    });
    // Unfollowed, or auto-send switched off: what it queued and did not send goes (the store drops it too).
    connect(&store_, &WatchListStore::changed, this, [this] {
        // The keys are gathered first, so that nothing is dropped while the records are being
        // walked, and an item with several records is handled once.
        std::set<std::string> items;
        for (const SendRecord& record : ledger_.records())
            if (record.status == SendStatus::Waiting || record.status == SendStatus::GaveUp)
                items.insert(record.item);
        for (const std::string& key : items) {
            const std::optional<Listing> listing = Listing::fromKey(key);
            const WatchItem* item = listing ? store_.item(*listing) : nullptr;
            if (!item || !item->autoSend) ledger_.dropWaiting(key);
        }
    });
}

void WatchSender::stop() {
    stopped_ = true;
    details_.cancel(this);
}

std::vector<SendRecord> WatchSender::queue(const WatchItem& item, const std::vector<Release>& found) {
    std::vector<SendRecord> queued;
    // Without auto-send, or before the ledger has loaded, nothing is queued and the check has no
    // send records to keep.
    if (!item.autoSend || !ready_) return queued;
    const std::string key = item.listing.key();
    // Oldest first, so that the client lists them in the order the site published them.
    for (auto release = found.rbegin(); release != found.rend(); ++release)
        if (ledger_.queue(release->link, key, clock_.now())) queued.push_back(*ledger_.find(release->link));
    return queued;
}

std::vector<SendRecord> WatchSender::recordsOf(const std::vector<std::string>& releases) const {
    std::vector<SendRecord> records;
    // A release that has left the ledger meanwhile is passed over, so the result can be shorter
    // than the list asked for.
    for (const std::string& release : releases)
        if (const SendRecord* record = ledger_.find(release)) records.push_back(*record);
    return records;
}

void WatchSender::sendDue(const Listing& item) {
    // A second call during the item's round starts nothing, or the same due releases could be sent
    // twice.
    if (stopped_ || busy_.contains(item.key())) return;
    const WatchItem* followed = store_.item(item);
    auto round = std::make_shared<Round>();
    round->item = item;
    // The item is looked up again because it may have been unfollowed or switched off since the
    // check. The releases then stay empty and the round ends at once with zero counts.
    if (followed && followed->autoSend && ready_) round->releases = ledger_.due(item.key());
    // Nothing to send is a round too: what the check found is told with what went.
    if (round->releases.empty()) return emit roundFinished(SendRound{item, 0, 0, {}});
    busy_.insert(item.key());
    round->links.resize(round->releases.size());
    round->failures.resize(round->releases.size());
    // The full count is set before the first request, so linksRead() runs once, after the last
    // answer, even if some answers come at once.
    round->waiting = static_cast<int>(round->releases.size());
    for (std::size_t i = 0; i < round->releases.size(); ++i) {
        details_.request(
            site_.detail(round->releases[i]), this, [this, round, i](const DetailLoader::Detail& detail) {
                // The magnet link goes first, the torrent link only when there is none. Each
                // answer writes its own slot, so their order does not matter.
                if (detail.links.found)
                    round->links[i] =
                        !detail.links.magnetLink.empty() ? detail.links.magnetLink : detail.links.torrentLink;
                // Written even when a link was found, but linksRead() reads it only where the link
                // is empty.
                round->failures[i] =
                    detail.failure.isEmpty() ? std::string(kNoLink) : detail.failure.toStdString();
                if (--round->waiting == 0) linksRead(round);
            });
    }
}

void WatchSender::linksRead(const std::shared_ptr<Round>& round) {
    if (stopped_) return;
    const WatchTime now = clock_.now();
    std::vector<std::string> going;
    // Kept in step with going, because the client's outcomes are matched by position. With
    // releases A, B, C and no link for B, the links of A and C go out, and outcome 1 belongs to C.
    std::vector<std::string> goingReleases;
    for (std::size_t i = 0; i < round->releases.size(); ++i) {
        if (round->links[i].empty()) {
            // A release without a link passes through the same two ledger steps as a real send, so
            // it is recorded as a failed one with its reason.
            ledger_.sending(round->releases[i]);
            ledger_.finished(round->releases[i], SendResult::Failed, round->failures[i], now);
            continue;
        }
        ledger_.sending(round->releases[i]);
        going.push_back(round->links[i]);
        goingReleases.push_back(round->releases[i]);
    }
    // A copy is narrowed to what goes to the client; round keeps the full list, so that answered()
    // also counts the releases without a link.
    auto sendingRound = std::make_shared<Round>(*round);
    sendingRound->releases = goingReleases;
    sendingRound->links = going;
    // Those without a link failed already; the others are on the disk as Sending before the client
    // hears of them.
    store_.keepSends(recordsOf(round->releases), this, [this, round, sendingRound](bool kept) {
        if (stopped_) return;
        if (!kept) {
            // Not on the disk: not sent either, and tried again at the next check.
            for (const std::string& release : sendingRound->releases)
                ledger_.finished(release, SendResult::Stopped, {}, clock_.now());
            return answered(round, {});
        }
        // No release had a link: their failures have just been kept, and the client is not called.
        if (sendingRound->links.empty()) return answered(round, {});
        sender_.send(sendingRound->links, this,
                     [this, round, sendingRound](std::vector<SendOutcome> outcomes) {
                         const WatchTime at = clock_.now();
                         for (std::size_t i = 0; i < sendingRound->releases.size(); ++i) {
                             // Should the client answer with fewer outcomes than links, the rest
                             // get a default SendOutcome.
                             const SendOutcome outcome = i < outcomes.size() ? outcomes[i] : SendOutcome{};
                             ledger_.finished(sendingRound->releases[i], outcome.result, outcome.failure, at);
                         }
                         // A second loop, so that a listener to sent() finds every outcome of the
                         // round already in the ledger.
                         for (const std::string& release : sendingRound->releases)
                             if (const SendRecord* record = ledger_.find(release);
                                 record && record->status == SendStatus::Sent)
                                 emit sent(release);
                         // Replaces the Sending records kept before the call with what came of
                         // them; nothing waits for this answer.
                         store_.keepSends(recordsOf(sendingRound->releases), nullptr, {});
                         answered(round, outcomes);
                     });
    });
}

void WatchSender::answered(const std::shared_ptr<Round>& round, const std::vector<SendOutcome>&) {
    // Freed before roundFinished is emitted, so that a listener can start the item's next round.
    busy_.erase(round->item.key());
    SendRound told{round->item, 0, 0, {}};
    for (const std::string& release : round->releases) {
        const SendRecord* record = ledger_.find(release);
        // A release no longer in the ledger counts neither as sent nor as failed.
        if (!record) continue;
        if (record->status == SendStatus::Sent) {
            ++told.sent;
        } else {
            // Every status but Sent counts as failed. Three releases, two taken and one without a
            // link, give sent 2, failed 1 and the missing link as the reason.
            ++told.failed;
            if (told.failure.empty()) told.failure = record->failure;
        }
    }
    emit roundFinished(told);
}

} // namespace pianta
