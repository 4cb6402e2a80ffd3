#pragma once
// The watch list's notifications in the tray: a message from the tray icon, and the tooltip's line of
// what is new. A press on the message asks for the item it told of.

#include "browse/watch/WatchNotices.h"

#include <QObject>

#include <optional>

namespace pianta {

class Tray;

class TrayNotifier : public QObject, public WatchNotifier {
    Q_OBJECT

  public:
    explicit TrayNotifier(Tray& tray, QObject* parent = nullptr);

    void notify(const Listing& item, const QString& title, const QString& text) override;
    void setSummary(const QString& summary) override;

  signals:
    void itemRequested(const pianta::Listing& item);

  private:
    Tray& tray_;
    std::optional<Listing> lastTold_;
};

} // namespace pianta
