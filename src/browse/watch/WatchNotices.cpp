#include "browse/watch/WatchNotices.h"

#include "browse/watch/WatchChecker.h"
#include "browse/watch/WatchSender.h"
#include "core/site/Categories.h"
#include "core/store/WatchListStore.h"

namespace pianta {

QString watchItemName(const Listing& item) {
    if (item.kind == Listing::Kind::Search) return QString::fromStdString(item.keyword);
    const auto all = categories();
    if (item.categoryIndex < 0 || static_cast<std::size_t>(item.categoryIndex) >= all.size()) return {};
    const std::string_view name = all[static_cast<std::size_t>(item.categoryIndex)].name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString newReleasesNotice(const Listing& item, int count) {
    return QStringLiteral("订阅「%1」：%2 条新发布").arg(watchItemName(item)).arg(count);
}

QString newReleasesSummary(int count) {
    return count > 0 ? QStringLiteral("订阅：%1 条新发布").arg(count) : QString();
}

QString sendNotice(const SendRound& round) {
    QString text = QStringLiteral("订阅「%1」：").arg(watchItemName(round.item));
    if (round.sent > 0) text += QStringLiteral("已推送 %1 条到下载器").arg(round.sent);
    if (round.failed > 0) {
        if (round.sent > 0) text += QStringLiteral("；");
        text += QStringLiteral("%1 条推送失败（%2），下次检查时重试")
                    .arg(round.failed)
                    .arg(QString::fromStdString(round.failure));
    }
    return text;
}

WatchNotices::WatchNotices(WatchListStore& store, WatchChecker& checker, WatchNotifier& notifier,
                           QObject* parent)
    : QObject(parent), store_(store), notifier_(notifier) {
    connect(&checker, &WatchChecker::checked, this, &WatchNotices::checked);
    connect(&store_, &WatchListStore::changed, this, &WatchNotices::updateSummary);
    const auto leftOver = [this] {
        // Found by a run that ended before it told them.
        if (toldLeftOver_) return;
        toldLeftOver_ = true;
        for (const WatchItem& item : store_.items())
            if (item.untold > 0) tell(item.listing, item.untold);
        updateSummary();
    };
    connect(&store_, &WatchListStore::loaded, this, leftOver);
    if (store_.isLoaded()) leftOver();
}

void WatchNotices::useSender(WatchSender& sender) {
    connect(&sender, &WatchSender::roundFinished, this, [this](const SendRound& round) {
        if (enabled_ && (round.sent > 0 || round.failed > 0))
            notifier_.notify(round.item, QStringLiteral("青鸾片台"), sendNotice(round));
    });
}

void WatchNotices::checked(const CheckReport& report) {
    if (report.counts.kept && report.counts.untold > 0) tell(report.item, report.counts.untold);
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
    if (summary == summary_) return;
    summary_ = summary;
    notifier_.setSummary(summary);
}

} // namespace pianta
