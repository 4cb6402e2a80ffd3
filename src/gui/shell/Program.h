#pragma once
// The running program: the settings, what it remembers, the connections to the site and the worker
// threads, the browsing logic (the release model, the browse controller, the detail and poster loaders,
// the marks) and the windows with their behaviours. Each part is made, and wired to the others, in one
// function named for it; the members go in the reverse of the order they are declared in, so that
// nothing goes before what uses it. main() makes one; window tests make one per case with options of
// their own.

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/net/HttpClient.h"
#include "core/site/SiteAddresses.h"
#include "core/store/Listing.h"
#include "core/store/Store.h"
#include "gui/desktop/WindowSystem.h"
#include "gui/images/PosterPictures.h"
#include "gui/shell/WatchListParts.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pianta {

class BrowseController;
class ClientConnection;
class ConnectionPool;
class Desktop;
class DetailLoader;
class EdgeDocking;
class InstanceChannel;
class InstanceMarker;
class ListColours;
class MainWindow;
class PageSource;
class PlaceKeeper;
class PosterLoader;
class PosterPreview;
class PreviewWindow;
class ReleaseMarking;
class ReleaseModel;
class RowActions;
class Settings;
struct StoreParts;
class Tray;
class ClientSecrets;
class SecretStore;
class WatchChecker;
class WatchListStore;
class WatchNotifier;
class WatchWindow;
class WindowOpacity;
class WorkerThreads;

struct ProgramOptions {
    std::filesystem::path configFile; // config.ini
    std::filesystem::path logoFile;   // logo.png
    std::string siteBaseUrl;          // ends in "/"
    // One step of the countdowns (tests shorten it).
    std::chrono::milliseconds step{1000};
    // The single-instance marker's name.
    std::string instanceName = "青鸾片台";
    // Where a missing logo comes from and where a press on it leads; empty: the built-in forum's
    // (ForumAddresses.h).
    std::string logoUrl;
    std::string forumHomeUrl;
    // The database of what the program remembers (search history, marks, the last place) and the cache
    // folder; an empty file: nothing is remembered.
    std::filesystem::path storeFile;
    std::filesystem::path cacheFolder;
    // The store's clock; empty: the system's (tests pass their own).
    StoreClock storeClock;
    // The desktop services; null means the system's.
    Desktop* desktop = nullptr;
    // The clock of the countdowns and of how long notices show; null: the system's (window tests pass one
    // they advance).
    Clock* clock = nullptr;
    // Where the site's pages and pictures come from; null: the site over HTTP, within requestLimits.
    PageSource* pageSource = nullptr;
    RequestLimits requestLimits;
    // Where the download client's password or token is kept; null: the system's keyring.
    SecretStore* secretStore = nullptr;
    // What the window system allows; empty: that of the Qt platform in use.
    std::optional<WindowSystem> windowSystem;
    // Where the watch list's notifications go; null: the tray.
    WatchNotifier* watchNotifier = nullptr;
};

class Program : public QObject {
    Q_OBJECT

  public:
    explicit Program(ProgramOptions options);
    ~Program() override;

    // The single-instance guard, the skin, the window and the tray icon, the explanation's countdown and
    // the logo. False when another copy runs: that copy is asked to show its window and finished()
    // follows; when it does not answer, the user is told, and finished() follows when they have read it.
    bool start();
    // Stops everything that runs, closes the preview, hides the main window, then finished().
    void exit();
    bool exited() const { return exited_; }

    MainWindow& window() { return *window_; }
    PreviewWindow& preview() { return *preview_; }
    Settings& settings() { return *settings_; }
    BrowseController& controller() { return *controller_; }
    DetailLoader& details() { return *details_; }
    PosterLoader& posters() { return *posters_; }
    ReleaseModel& model() { return *model_; }
    RowActions& rowActions() { return *rowActions_; }
    EdgeDocking& edgeDocking() { return *docking_; }
    // Where every action on a release that succeeds records its mark.
    ReleaseMarking& marking() { return *marking_; }
    // What the program remembers; null without a store file.
    StoreParts* remembered() { return remembered_.get(); }
    // Whether a list, a detail page or a poster loads.
    bool loading() const;
    // The watch list (订阅): none without a store file.
    WatchListStore* watchList() { return watchList_ ? &watchList_->store() : nullptr; }
    WatchChecker* watchChecker() { return watchList_ ? &watchList_->checker() : nullptr; }
    WatchWindow* watchWindow() { return watchList_ ? &watchList_->window() : nullptr; }
    // The actions on the watch list's new releases; none without a store file.
    RowActions* watchRowActions() { return watchList_ ? &watchList_->rowActions() : nullptr; }
    // Opens the watch list's window (on that item).
    void showWatchList(const std::optional<Listing>& item = std::nullopt);

  signals:
    // The program is done: the event loop may end.
    void finished();

  private:
    // Each makes its part and connects it to the parts made before.
    // The store and what is remembered over it; what it cannot do is said in the status bar.
    void openStore();
    // The search box offers earlier keywords; the settings page clears them.
    void rememberSearches();
    // The site's pages and pictures: from the connections kept open, or the source given.
    void openSite();
    // The release model, the browse controller and the loaders.
    void makeBrowsing();
    // The main window, the preview, the tray and the window behaviours.
    void makeWindows();
    // Pages, detail results and posters come from the cache when they can; the settings page clears it.
    void cachePages();
    // The rows show what the user did with their releases and which are new to their listing.
    void markReleases();
    // The followed searches and categories are checked in the background, told in the tray and shown in
    // their window; the search box and the category box follow theirs from their menus.
    void followListings();
    // The window, the lists and the listing come back as the last run left them.
    void keepPlace();
    // The download client releases are pushed to, its secrets, and its tab on the settings page.
    void reachClient();
    // What the user does with the rows and the poster preview.
    void makeRowActions();
    // The window's own requests: closing, minimising, the tray, the settings page's buttons.
    void connectWindow();
    void showFromTray();
    // Another copy was started: the window shown (as from the tray when it is hidden) and raised, with
    // that copy's activation token where it had one.
    void bringForward(const QString& activationToken);
    // What the window system does not allow is switched off, and the settings page says why.
    void fitWindowSystem();
    void hideToTray();
    void createDesktopShortcut();
    void loadLogo();

    ProgramOptions options_;
    WindowSystem windowSystem_;
    SystemClock systemClock_;
    Clock& clock_;
    std::unique_ptr<Desktop> ownDesktop_;
    Desktop* desktop_ = nullptr;
    std::unique_ptr<Settings> settings_;
    SiteAddresses site_;
    // What the program remembers; none without a store file.
    std::unique_ptr<StoreParts> remembered_;
    // The connections kept open to the site and the pages that go out on them, then the threads that
    // ask for them (they go first).
    std::unique_ptr<ConnectionPool> connections_;
    std::unique_ptr<PageSource> ownPages_;
    PageSource* pages_ = nullptr;
    std::unique_ptr<WorkerThreads> runner_;
    // Posters are decoded on a thread of their own, one at a time, apart from the downloads.
    PosterPictures posterPictures_;
    std::unique_ptr<WorkerThreads> decoding_;
    std::unique_ptr<ReleaseModel> model_;
    std::unique_ptr<BrowseController> controller_;
    std::unique_ptr<DetailLoader> details_;
    std::unique_ptr<PosterLoader> posters_;
    std::unique_ptr<ReleaseMarking> marking_;
    std::unique_ptr<SecretStore> ownKeyring_;
    std::unique_ptr<ClientSecrets> secrets_;
    std::unique_ptr<ClientConnection> client_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<PreviewWindow> preview_;
    Tray* tray_ = nullptr; // a child of the main window
    std::unique_ptr<WindowOpacity> opacity_;
    std::unique_ptr<EdgeDocking> docking_;
    std::unique_ptr<ListColours> listColours_;
    std::unique_ptr<RowActions> rowActions_;
    std::unique_ptr<PosterPreview> posterPreview_;
    std::unique_ptr<PlaceKeeper> placeKeeper_;
    std::unique_ptr<InstanceMarker> marker_;
    std::unique_ptr<InstanceChannel> channel_;
    // The watch list goes before the store and the browsing it uses.
    std::unique_ptr<WatchListParts> watchList_;
    TaskHandle logoTask_;
    bool exited_ = false;
};

} // namespace pianta
