#include "browse/watch/WatchNotices.h"

#include "browse/watch/WatchChecker.h"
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
