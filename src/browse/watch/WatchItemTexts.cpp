/*
 * Turns a followed item and its check record into the short texts the panel shows, taking the
 * current time from the caller.
 */
#include "browse/watch/WatchItemTexts.h"

#include "browse/watch/WatchNotices.h"
#include "core/watch/CheckSchedule.h"

#include <QDateTime>

namespace pianta {

QString watchItemTitle(const Listing& item) {
    return (item.kind == Listing::Kind::Search ? QStringLiteral("搜索：") : QStringLiteral("分类：")) +
           watchItemName(item);
}

QString watchItemState(const CheckRecord& record, const Listing& item, WatchTime now) {
    switch (healthOf(record, listingKindOf(item), now)) {
    case ItemHealth::NotChecked:
        return QStringLiteral("尚未检查");
    case ItemHealth::Fine:
        return QStringLiteral("正常");
    case ItemHealth::Failing:
        return QStringLiteral("失败：") + QString::fromStdString(record.failure);
    case ItemHealth::EmptyForLong:
        return QStringLiteral("长时间没有结果");
    }
    // Reached only by a health value without a case above, which gives an empty text.
    return {};
}

QString lastCheckText(const CheckRecord& record, WatchTime now) {
    if (!record.lastCheck) return QStringLiteral("—");
    const auto ms = [](WatchTime at) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    };
    // Calendar days are compared, not elapsed time: a check at 23:59 seen at 00:01 already shows
    // its date. The year is never shown.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms(*record.lastCheck));
    const QDateTime today = QDateTime::fromMSecsSinceEpoch(ms(now));
    return at.toString(at.date() == today.date() ? QStringLiteral("HH:mm") : QStringLiteral("MM-dd HH:mm"));
}

} // namespace pianta
