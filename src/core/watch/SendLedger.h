#pragma once
// Which new releases go to the download client on their own, and what came of it: each release a
// followed item with "自动推送到下载器" finds (and its rules pass) is queued once, by its detail link,
// whichever item found it and however often; it is sent at its item's next check, and again at each check
// after one that failed, until the client has it or kMostSendAttempts have failed (then it waits for the
// user, who is told). A release the client has (added now, or there already) is never sent again.
//
// The records are what the store keeps, one a release: a ledger made from them goes on where the last
// run ended. A send the program ended in the middle of (Sending when kept) is in doubt: the client may
// have taken it. It is sent again, and the client's own duplicate check (every adapter asks before it
// adds) answers AlreadyThere, which counts as sent.

#include "core/clients/DownloadClient.h"
#include "core/watch/CheckRecord.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pianta {

// A link that fails ten times in a row (a day and more of checks) fails for a reason the user must see
// to; it is not tried on its own again.
inline constexpr int kMostSendAttempts = 10;

enum class SendStatus {
    Waiting, // to be sent at its item's next check
    Sending, // handed to the client, no answer yet
    Sent,    // the client has it (added, or had it already)
    GaveUp,  // kMostSendAttempts failed: the user is told, and may send it by hand
};

struct SendRecord {
    std::string release; // its detail link
    std::string item;    // the key of the followed item that found it (Listing::key())
    SendStatus status = SendStatus::Waiting;
    int attempts = 0;    // sends begun
    std::string failure; // why the last one failed, for the user
    WatchTime queuedAt{};
    std::optional<WatchTime> sentAt;
    bool alreadyThere = false; // Sent: the client had it before this program sent it
    bool operator==(const SendRecord&) const = default;
};

// What a send came to.
enum class SendResult {
    Added,
    AlreadyThere,
    Failed,
    Stopped, // the program ended or the user cancelled before the client answered: not an attempt
};

// The result of link `index` of an AddReport from DownloadClient::add.
SendResult sendResultOf(const AddReport& report, std::size_t index);

class SendLedger {
  public:
    SendLedger() = default;
    // What the store kept; a release kept as Sending is Waiting again (see above).
    explicit SendLedger(std::vector<SendRecord> kept);

    // Queues a release an item found; false when it was queued before, by any item.
    bool queue(const std::string& release, const std::string& item, WatchTime now);
    // The releases to send at this item's check, in the order they were queued.
    std::vector<std::string> due(const std::string& item) const;
    // The release is handed to the client now.
    void sending(const std::string& release);
    // What came of it. failure: why it failed, for Failed.
    void finished(const std::string& release, SendResult result, const std::string& failure, WatchTime now);
    // The item is unfollowed or its auto-send switched off: what it queued and did not send goes.
    void dropWaiting(const std::string& item);

    const SendRecord* find(const std::string& release) const;
    // Every record, in the order queued: what the store keeps.
    const std::vector<SendRecord>& records() const { return records_; }

  private:
    SendRecord* findRecord(const std::string& release);

    std::vector<SendRecord> records_;
};

} // namespace pianta
