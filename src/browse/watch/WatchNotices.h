#pragma once
// What the watch list tells the user of new releases: one notification for each check that found
// releases not told before ("订阅「英雄」：3 条新发布"; a press on it leads to the item), and a summary of
// every item's releases not looked at yet (the tray icon's tooltip). Each release is told once: the
// store marks it told, and what the user has looked at is never told again. With notifications off
// (订阅通知=关) nothing pops up, but the releases still count as told, so that switching them on does
// not bring a flood of old ones.

#include "core/store/Listing.h"

#include <QObject>
#include <QString>

#include <map>
#include <string>

namespace pianta {

class WatchChecker;
class WatchListStore;
class WatchSender;
struct CheckReport;
struct SendRound;

// Where the notifications go: the tray in the program, a recorder in tests.
class WatchNotifier {
  public:
    virtual ~WatchNotifier() = default;
    // A notification about the item.
    virtual void notify(const Listing& item, const QString& title, const QString& text) = 0;
    // What the tray's tooltip says of the watch list; empty: nothing new.
    virtual void setSummary(const QString& summary) = 0;
};

// The item as the user knows it: the keyword, or the category's name.
QString watchItemName(const Listing& item);
// "订阅「英雄」：3 条新发布".
QString newReleasesNotice(const Listing& item, int count);
// "订阅：5 条新发布"; empty for none.
QString newReleasesSummary(int count);
// What an item with auto-send tells after its check, in one notification: "订阅「英雄」：3 条新发布，
// 已推送 3 条到下载器", with the failures and why when some failed; the sends alone when nothing new was
// found (a retry); empty when there is nothing to tell.
QString checkAndSendNotice(const Listing& item, int untold, const SendRound& round);

class WatchNotices : public QObject {
    Q_OBJECT

  public:
    WatchNotices(WatchListStore& store, WatchChecker& checker, WatchNotifier& notifier,
                 QObject* parent = nullptr);

    // 订阅通知: whether notifications pop up.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // What the auto-send sent, and what it could not, is told too: for an item with auto-send the
    // notification waits for the sends after its check.
    void useSender(WatchSender& sender);

  private:
    void tell(const Listing& item, int untold);
    void checked(const CheckReport& report);
    void updateSummary();

    WatchListStore& store_;
    WatchNotifier& notifier_;
    bool enabled_ = true;
    bool toldLeftOver_ = false;
    WatchSender* sender_ = nullptr;
    std::map<std::string, int> waitingForSends_; // by item key: untold releases
    QString summary_;
};

} // namespace pianta
