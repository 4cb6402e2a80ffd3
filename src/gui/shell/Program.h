#pragma once
// The running program: owns the settings, the worker threads, the site's addresses, the release model,
// the browse controller, the release loader and the windows with their behaviours, and wires them together.
// main() makes one; tests make one per case with options of their own.

#include "core/async/Clock.h"
#include "core/async/Task.h"
#include "core/net/HttpClient.h"
#include "core/site/SiteAddresses.h"
#include "core/store/Store.h"
#include "gui/desktop/WindowSystem.h"

#include <QObject>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pianta {

class BrowseController;
class ConnectionPool;
class Desktop;
class DetailCache;
class EdgeDocking;
class InstanceChannel;
class InstanceMarker;
class LastPlace;
class PlaceKeeper;
class ListColours;
class MainWindow;
class PageCache;
class PageSource;
class PosterCache;
class PreviewWindow;
class ReleaseLoader;
class ReleaseMarking;
class ReleaseMarks;
class ReleaseModel;
class SearchHistory;
class Settings;
class Tray;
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
    // The database of what the program remembers (the search history) and the cache folder; an empty
    // file: nothing is remembered.
    std::filesystem::path storeFile;
    std::filesystem::path cacheFolder;
    // The store's clock; empty: the system's (tests pass their own).
    StoreClock storeClock;
    // The desktop services; null means the system's.
    Desktop* desktop = nullptr;
    // Where the site's pages and pictures come from; null: the site over HTTP, within requestLimits.
    PageSource* pageSource = nullptr;
    RequestLimits requestLimits;
    // What the window system allows; empty: that of the Qt platform in use.
    std::optional<WindowSystem> windowSystem;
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
    ReleaseLoader& loader() { return *loader_; }
    ReleaseModel& model() { return *model_; }
    EdgeDocking& edgeDocking() { return *docking_; }
    // Where every action on a release that succeeds records its mark.
    ReleaseMarking& marking() { return *marking_; }

  signals:
    // The program is done: the event loop may end.
    void finished();

  private:
    // The search box offers earlier keywords; the settings page can clear them.
    void rememberSearches();
    // Pages, detail results and posters come from the cache when they can; the settings page clears it.
    void cachePages();
    // The rows show what the user did with their releases and which are new to their listing.
    void markReleases();
    // The window, the lists and the listing come back as the last run left them.
    void keepPlace();
    void connectParts();
    void showFromTray();
    // Another copy was started: the window shown (as from the tray when it is hidden) and raised, with
    // that copy's activation token where it had one.
    void bringForward(const QString& activationToken);
    // What the window system does not allow is switched off, and the settings page says why.
    void fitWindowSystem();
    void placePreview();
    // A click on a row with the preview on: its detail page, the preview window, then its poster.
    // A click on a row: its poster, when the preview is on.
    void previewRow(int row);
    void showPoster(int row);
    void hideToTray();
    void createDesktopShortcut();
    void loadLogo();

    ProgramOptions options_;
    WindowSystem windowSystem_;
    std::unique_ptr<Desktop> ownDesktop_;
    Desktop* desktop_ = nullptr;
    std::unique_ptr<Settings> settings_;
    // What the program remembers; none without a store file. The history goes before the store.
    std::unique_ptr<Store> store_;
    std::unique_ptr<SearchHistory> searchHistory_;
    // The caches, before the store and after the controller and the loader that use them.
    std::unique_ptr<PageCache> pageCache_;
    std::unique_ptr<DetailCache> detailCache_;
    std::unique_ptr<PosterCache> posterCache_;
    std::unique_ptr<ReleaseMarks> releaseMarks_;
    std::unique_ptr<LastPlace> lastPlace_;
    SystemClock clock_;
    // The connections kept open to the site, after the runner whose downloads use them.
    std::unique_ptr<ConnectionPool> connections_;
    std::unique_ptr<PageSource> ownPages_;
    PageSource* pages_ = nullptr;
    std::unique_ptr<WorkerThreads> runner_;
    // Posters are decoded here, one at a time, apart from the downloads.
    std::unique_ptr<WorkerThreads> decoder_;
    SiteAddresses site_;
    std::unique_ptr<ReleaseModel> model_;
    std::unique_ptr<BrowseController> controller_;
    std::unique_ptr<ReleaseLoader> loader_;
    std::unique_ptr<ReleaseMarking> marking_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<PreviewWindow> preview_;
    Tray* tray_ = nullptr; // a child of the main window
    std::unique_ptr<WindowOpacity> opacity_;
    std::unique_ptr<PlaceKeeper> placeKeeper_;
    std::unique_ptr<EdgeDocking> docking_;
    std::unique_ptr<ListColours> listColours_;
    std::unique_ptr<InstanceMarker> marker_;
    std::unique_ptr<InstanceChannel> channel_;
    TaskHandle logoTask_;
    bool exited_ = false;
};

} // namespace pianta
