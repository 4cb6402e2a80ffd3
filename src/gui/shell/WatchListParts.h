#pragma once
// The watch list (订阅) made and wired in one place: its tables in the store, the checker that follows
// the user's browsing, the auto-send to the download client, what is told in the tray, the window 订阅
// with the actions on its rows, and the entries of the navigation panel that follow a search or a
// category. The program makes it once what it is built on exists, and only with a store file.

#include "core/site/SiteAddresses.h"
#include "core/store/Listing.h"

#include <QObject>

#include <memory>
#include <optional>

namespace pianta {

class BrowseController;
class ClientConnection;
class ClientReleaseSender;
class ClientSecrets;
class Clock;
class Desktop;
class DetailLoader;
class MainWindow;
class PageSource;
class ReleaseMarking;
class ReleaseMarks;
class RowActions;
class Settings;
class Store;
class TaskRunner;
class Tray;
class TrayNotifier;
class WatchChecker;
class WatchListStore;
class WatchNotices;
class WatchNotifier;
class WatchSender;
class WatchWindow;

// What the watch list is built on: the program's own parts, made before it.
struct WatchListUses {
    Store& store;
    ReleaseMarks& marks;
    SiteAddresses site;
    PageSource& pages;
    TaskRunner& runner;
    Clock& clock;
    Settings& settings;
    ClientSecrets& secrets;
    ClientConnection& client;
    DetailLoader& details;
    BrowseController& controller;
    // The marks on the main list's rows: a mark made in either window shows on the other's rows.
    ReleaseMarking& marking;
    MainWindow& window;
    Tray& tray;
    Desktop& desktop;
    // Where the notifications go; null: the tray.
    WatchNotifier* notifier = nullptr;
};

class WatchListParts : public QObject {
    Q_OBJECT

  public:
    explicit WatchListParts(const WatchListUses& uses, QObject* parent = nullptr);
    ~WatchListParts() override;

    // Checking begins (the program's window is up) and ends (the program exits).
    void start();
    void stop();
    // Opens the window 订阅 (on that item).
    void show(const std::optional<Listing>& item = std::nullopt);

    WatchListStore& store() { return *store_; }
    WatchChecker& checker() { return *checker_; }
    WatchWindow& window() { return *window_; }
    RowActions& rowActions() { return *rowActions_; }

  private:
    // The menu, the main action, the copies, the pushes and the marks on the window's new releases.
    void actOnFoundReleases(const WatchListUses& uses);
    // 订阅此分类 on the category box's menu and 订阅此搜索 in the search box's.
    void addFollowEntries(MainWindow& window);
    void follow(const Listing& item);

    MainWindow& mainWindow_;
    std::unique_ptr<WatchListStore> store_;
    std::unique_ptr<ClientReleaseSender> clientSender_;
    std::unique_ptr<WatchSender> sender_;
    std::unique_ptr<WatchChecker> checker_;
    std::unique_ptr<TrayNotifier> trayNotifier_;
    std::unique_ptr<WatchNotices> notices_;
    std::unique_ptr<WatchWindow> window_;
    std::unique_ptr<ReleaseMarking> marking_;
    std::unique_ptr<RowActions> rowActions_;
    bool windowSkinned_ = false;
};

} // namespace pianta
