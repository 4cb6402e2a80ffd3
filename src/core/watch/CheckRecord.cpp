#include "core/watch/CheckRecord.h"

#include <algorithm>

namespace pianta {
namespace {

void pullBack(std::optional<WatchTime>& time, WatchTime now) {
    if (time) time = std::min(*time, now);
}

} // namespace

CheckRecord recordCheck(CheckRecord record, const CheckOutcome& outcome, WatchTime now) {
    record = pulledBack(std::move(record), now);
    record.lastCheck = now;
    if (outcome.madeBaseline) record.baselined = true;
    switch (outcome.kind) {
    case CheckOutcome::Kind::Rows:
        record.lastRows = now;
        record.emptySince.reset();
        record.failures = 0;
        record.failure.clear();
        break;
    case CheckOutcome::Kind::NoRows:
        // An answer all the same: no back-off, and what was seen stays seen.
        if (!record.emptySince) record.emptySince = now;
        record.failures = 0;
        record.failure.clear();
        break;
    case CheckOutcome::Kind::Failed:
        ++record.failures;
        record.failure = outcome.failure;
        break;
    }
    return record;
}

CheckRecord pulledBack(CheckRecord record, WatchTime now) {
    pullBack(record.lastCheck, now);
    pullBack(record.lastRows, now);
    pullBack(record.emptySince, now);
    return record;
}

ItemHealth healthOf(const CheckRecord& record, ListingKind kind, WatchTime now) {
    if (!record.lastCheck) return ItemHealth::NotChecked;
    if (record.failures > 0) return ItemHealth::Failing;
    // A search may find nothing for weeks before its first release; only one that found some before
    // (and a category, never empty on the site) is answered wrongly by an empty page.
    const bool emptyIsWrong = kind == ListingKind::Category || record.lastRows.has_value();
    if (record.emptySince && emptyIsWrong && now - std::min(*record.emptySince, now) >= kEmptyPagesShownAfter)
        return ItemHealth::EmptyForLong;
    return ItemHealth::Fine;
}

} // namespace pianta
