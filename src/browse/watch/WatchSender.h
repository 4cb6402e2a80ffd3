#pragma once
// The watch list's auto-send (自动推送到下载器, per item, off by default): each new release an item with
// it finds (its rules passed) is queued once in the SendLedger, whichever item found it; at that item's
// checks what it queued and the client does not have yet is sent: the release's magnet link (or, where
// its detail page gives none, its torrent) read through the detail loader, its record kept as Sending
// before the client is called and what came of it after, so that a release is never sent twice and a
// failure is retried at the next check until kMostSendAttempts.
//
// The checker asks queue() for a check's records, so that they are kept in the same transaction as the
// releases found, and calls sendDue() once the check is kept.

#include "browse/watch/ReleaseSender.h"
#include "core/site/SiteAddresses.h"
#include "core/store/Listing.h"
#include "core/watch/SendLedger.h"

#include <QObject>
#include <QString>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pianta {

class Clock;
class DetailLoader;
class ReleaseSender;
class WatchListStore;
struct Release;
struct WatchItem;

// What a round of sends came to for one item.
struct SendRound {
    Listing item;
    int sent = 0;        // the client took them (or had them)
    int failed = 0;      // to be tried again at the next check (or given up)
    std::string failure; // why the first of them failed
};

class WatchSender : public QObject {
    Q_OBJECT

  public:
    WatchSender(SiteAddresses site, WatchListStore& store, DetailLoader& details, ReleaseSender& sender,
                Clock& clock, QObject* parent = nullptr);

    // The ledger is read from the store when it has loaded; checks wait for it.
    bool ready() const { return ready_; }
    void stop();

    // The records of the releases a check of item found and queued (none without auto-send).
    std::vector<SendRecord> queue(const WatchItem& item, const std::vector<Release>& found);
    // Sends what item queued and the client does not have yet.
    void sendDue(const Listing& item);
    const SendLedger& ledger() const { return ledger_; }
    bool sending() const { return !busy_.empty(); }

  signals:
    void becameReady();
    // After each sendDue() (at once when nothing was due), unless stopped first.
    void roundFinished(const pianta::SendRound& round);
    // The client took the release (its detail link) or had it already: it is pushed, as one the user
    // pushed from a list is.
    void sent(const std::string& release);

  private:
    struct Round;
    void linksRead(const std::shared_ptr<Round>& round);
    void answered(const std::shared_ptr<Round>& round, const std::vector<SendOutcome>& outcomes);
    std::vector<SendRecord> recordsOf(const std::vector<std::string>& releases) const;

    SiteAddresses site_;
    WatchListStore& store_;
    DetailLoader& details_;
    ReleaseSender& sender_;
    Clock& clock_;
    SendLedger ledger_;
    bool ready_ = false;
    bool stopped_ = false;
    std::set<std::string> busy_; // the items whose round runs
};

} // namespace pianta
