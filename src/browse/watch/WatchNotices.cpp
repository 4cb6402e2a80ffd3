/*
 * Builds the texts about new releases and decides when each one goes to the notifier. A finished
 * check arrives in checked(), which either tells its count at once or, for an item with auto-send,
 * parks it in waitingForSends_ until that item's send round ends and both go out in one
 * notification. Each path marks the releases told in the store, whether or not notifications are
 * enabled. The summary is separate: it is recounted from the store's items on every change.
 */
#include "browse/watch/WatchNotices.h"

#include "browse/watch/WatchChecker.h"
#include "browse/watch/WatchSender.h"
#include "core/site/Categories.h"
#include "core/store/WatchListStore.h"

#include <QStringList>

namespace pianta {

QString watchItemName(const Listing& item) {
    if (item.kind == Listing::Kind::Search) return QString::fromStdString(item.keyword);
    const auto all = categories();
    // An index outside the category list gives an empty name instead of reading past its end.
    if (item.categoryIndex < 0 || static_cast<std::size_t>(item.categoryIndex) >= all.size()) return {};
    const std::string_view name = all[static_cast<std::size_t>(item.categoryIndex)].name;
    // A string_view need not end in a null character, so its length is passed along.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString newReleasesNotice(const Listing& item, int count) {
    return QStringLiteral("订阅「%1」：%2 条新发布").arg(watchItemName(item)).arg(count);
}

QString newReleasesSummary(int count) {
    return count > 0 ? QStringLiteral("订阅：%1 条新发布").arg(count) : QString();
}

QString checkAndSendNotice(const Listing& item, int untold, const SendRound& round) {
    // Only counts above zero add a part: untold 0, sent 1, failed 0 gives just the sent part,
    // while 3, 2, 1 gives all three.
    QStringList parts;
    if (untold > 0) parts << QStringLiteral("%1 条新发布").arg(untold);
    if (round.sent > 0) parts << QStringLiteral("已推送 %1 条到下载器").arg(round.sent);
    if (round.failed > 0)
        parts << QStringLiteral("%1 条推送失败（%2），下次检查时重试")
                     .arg(round.failed)
                     .arg(QString::fromStdString(round.failure));
    if (parts.isEmpty()) return {};
    // The parts are appended after arg() has run, so a percent sign in a failure text is not taken
    // for a place marker.
    return QStringLiteral("订阅「%1」：").arg(watchItemName(item)) + parts.join(QStringLiteral("，"));
}

WatchNotices::WatchNotices(WatchListStore& store, WatchChecker& checker, WatchNotifier& notifier,
                           QObject* parent)
    : QObject(parent), store_(store), notifier_(notifier) {
    connect(&checker, &WatchChecker::checked, this, &WatchNotices::checked);
    connect(&store_, &WatchListStore::changed, this, &WatchNotices::updateSummary);
    const auto leftOver = [this] {
        // Found by a run that ended before it told them.
        if (toldLeftOver_) return;
        // Set before telling, so that the releases left over are gone through once, even if the
        // store reports loaded again.
        toldLeftOver_ = true;
        for (const WatchItem& item : store_.items())
            if (item.untold > 0) tell(item.listing, item.untold);
        updateSummary();
    };
    connect(&store_, &WatchListStore::loaded, this, leftOver);
    if (store_.isLoaded()) leftOver();
}

void WatchNotices::useSender(WatchSender& sender) {
    sender_ = &sender;
    connect(&sender, &WatchSender::roundFinished, this, [this](const SendRound& round) {
        int untold = 0;
        // A round without an entry, such as a retry after a check that found nothing, tells its
        // sends alone.
        if (const auto waiting = waitingForSends_.find(round.item.key()); waiting != waitingForSends_.end()) {
            untold = waiting->second;
            waitingForSends_.erase(waiting);
        }
        const QString text = checkAndSendNotice(round.item, untold, round);
        if (enabled_ && !text.isEmpty()) notifier_.notify(round.item, QStringLiteral("青鸾片台"), text);
    });
}

void WatchNotices::checked(const CheckReport& report) {
    if (report.counts.kept && report.counts.untold > 0) {
        const WatchItem* item = store_.item(report.item);
        if (sender_ && item && item->autoSend) {
            // Told with what the sends after the check come to.
            waitingForSends_[report.item.key()] += report.counts.untold;
            // The count is held in waitingForSends_ from here on. The entry must exist before the
            // item's sendDue(), which can emit roundFinished at once.
            store_.told(report.item);
        } else {
            tell(report.item, report.counts.untold);
        }
    }
    updateSummary();
}

void WatchNotices::tell(const Listing& item, int untold) {
    if (enabled_) notifier_.notify(item, QStringLiteral("青鸾片台"), newReleasesNotice(item, untold));
    store_.told(item);
}

void WatchNotices::updateSummary() {
    int count = 0;
    for (const WatchItem& item : store_.items())
        count += item.newReleases;
    const QString summary = newReleasesSummary(count);
    // The notifier hears only of a changed text. summary_ starts empty, so a start with nothing
    // new sets nothing.
    if (summary == summary_) return;
    summary_ = summary;
    notifier_.setSummary(summary);
}

} // namespace pianta
