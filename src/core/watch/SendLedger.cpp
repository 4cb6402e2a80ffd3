/*
 * Keeps a record for each release from its queueing to the end of its sends. queue() adds it,
 * due() lists what an item has waiting, sending() marks the hand-over and finished() takes the
 * result that sendResultOf() reads from the client's report. sending() must come before
 * finished(), which ignores a release that isn't Sending.
 */
#include "core/watch/SendLedger.h"

#include <algorithm>
#include <utility>

namespace pianta {

SendResult sendResultOf(const AddReport& report, std::size_t index) {
    // A link past the end of the report has no status of its own, so the connection's fault
    // decides, as for a failed link below.
    if (index >= report.links.size()) {
        return report.connection.fault == ClientFault::Cancelled ? SendResult::Stopped : SendResult::Failed;
    }
    switch (report.links[index].status) {
    case AddStatus::Added:
        return SendResult::Added;
    case AddStatus::AlreadyThere:
        return SendResult::AlreadyThere;
    case AddStatus::Failed:
        break;
    }
    return report.connection.fault == ClientFault::Cancelled ? SendResult::Stopped : SendResult::Failed;
}

SendLedger::SendLedger(std::vector<SendRecord> kept) : records_(std::move(kept)) {
    // attempts is left as it was, so the interrupted send stays counted: kept with 3, the release
    // has 4 once sent again.
    for (SendRecord& record : records_)
        if (record.status == SendStatus::Sending) record.status = SendStatus::Waiting;
}

bool SendLedger::queue(const std::string& release, const std::string& item, WatchTime now) {
    if (release.empty() || find(release) != nullptr) return false;
    SendRecord record;
    record.release = release;
    record.item = item;
    record.queuedAt = now;
    records_.push_back(std::move(record));
    return true;
}

std::vector<std::string> SendLedger::due(const std::string& item) const {
    std::vector<std::string> releases;
    for (const SendRecord& record : records_)
        if (record.item == item && record.status == SendStatus::Waiting) releases.push_back(record.release);
    return releases;
}

void SendLedger::sending(const std::string& release) {
    SendRecord* record = findRecord(release);
    if (record == nullptr || record->status != SendStatus::Waiting) return;
    record->status = SendStatus::Sending;
    ++record->attempts;
}

void SendLedger::finished(const std::string& release, SendResult result, const std::string& failure,
                          WatchTime now) {
    SendRecord* record = findRecord(release);
    if (record == nullptr || record->status != SendStatus::Sending) return;
    switch (result) {
    case SendResult::Added:
    case SendResult::AlreadyThere:
        record->status = SendStatus::Sent;
        record->sentAt = now;
        record->alreadyThere = result == SendResult::AlreadyThere;
        record->failure.clear();
        break;
    case SendResult::Failed:
        record->failure = failure;
        // sending() has already counted this attempt, so the ninth failure waits again and the
        // tenth gives up.
        record->status = record->attempts >= kMostSendAttempts ? SendStatus::GaveUp : SendStatus::Waiting;
        break;
    case SendResult::Stopped:
        record->status = SendStatus::Waiting;
        // Takes back what sending() added: a send stopped at 4 attempts waits again with 3.
        --record->attempts;
        break;
    }
}

void SendLedger::dropWaiting(const std::string& item) {
    std::erase_if(records_, [&](const SendRecord& record) {
        // Sent records stay so that queue() still refuses those releases, and Sending ones because
        // finished() has yet to settle them.
        return record.item == item &&
               (record.status == SendStatus::Waiting || record.status == SendStatus::GaveUp);
    });
}

const SendRecord* SendLedger::find(const std::string& release) const {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&](const SendRecord& record) { return record.release == release; });
    // Points into records_: a later queue() or dropWaiting() may move or remove the record.
    return found == records_.end() ? nullptr : &*found;
}

SendRecord* SendLedger::findRecord(const std::string& release) {
    return const_cast<SendRecord*>(std::as_const(*this).find(release));
}

} // namespace pianta
