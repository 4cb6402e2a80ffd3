/*
 * Assembles the program in the constructor, brings it on screen in start() and winds it down in
 * exit(). The constructor runs the making functions in an order where each finds the pointers it
 * dereferences already set. Whether a store file was given decides remembered_, and that pointer
 * being null switches off the cache, the kept place and the watch list. Clicks in the windows and
 * the tray come back as signals wired in connectWindow(). The flag exited_ is shared by start(),
 * exit() and bringForward(), so that shutting down happens once and a program that is done is not
 * shown again.
 */
#include "gui/shell/Program.h"

#include "browse/ActionTexts.h"
#include "browse/bulk/ClientConnection.h"
#include "browse/details/DetailLoader.h"
#include "browse/details/PosterLoader.h"
#include "browse/listing/BrowseController.h"
#include "browse/releases/ReleaseMarking.h"
#include "browse/releases/ReleaseModel.h"
#include "core/async/WorkerThreads.h"
#include "core/config/Settings.h"
#include "core/net/ConnectionPool.h"
#include "core/net/HttpPageSource.h"
#include "core/secrets/ClientSecrets.h"
#include "core/secrets/SystemSecretStore.h"
#include "core/site/ForumAddresses.h"
#include "core/store/WatchListStore.h"
#include "core/system/InstanceMarker.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/browse/SearchCompletion.h"
#include "gui/browse/StatusBar.h"
#include "gui/desktop/Desktop.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/results/ReleaseMenu.h"
#include "gui/settings/SettingsPage.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/InstanceChannel.h"
#include "gui/shell/ListColours.h"
#include "gui/shell/Logo.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OnScreen.h"
#include "gui/shell/PlaceKeeper.h"
#include "gui/shell/PosterPreview.h"
#include "gui/shell/RowActions.h"
#include "gui/shell/ShortcutMaker.h"
#include "gui/shell/Skin.h"
#include "gui/shell/StoreParts.h"
#include "gui/shell/Tray.h"
#include "gui/shell/WatchListParts.h"
#include "gui/shell/WindowOpacity.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace pianta {
namespace {

// What a second copy tells the user before it ends.
constexpr const char* kAlreadyRunningTitle = "友情提醒:";
constexpr const char* kAlreadyRunningText = "程序已运行或程序刚关闭，请稍后重试";

// One poster at a time is all the preview shows; each decode is bounded in memory and time.
constexpr int kDecodingThreads = 1;

// Turns the two caching settings into what the controller takes; a PageCacheMinutes of 30 becomes
// a lifetime of 30 minutes. cachePages() calls it at the start and again on a change, so both
// moments read the settings the same way.
BrowseController::Caching cachingOf(const Settings& settings) {
    return {std::chrono::minutes(settings.value(setting::PageCacheMinutes)),
            settings.value(setting::PrefetchNextPage)};
}

// An empty option counts as not given: "" yields the fallback, and other text is returned
// unchanged, without a check that it is an address.
std::string orDefault(const std::string& value, std::string_view fallback) {
    return value.empty() ? std::string(fallback) : value;
}

} // namespace

// The initialisers read options_, since the parameter has been moved from by then. That works
// because options_ is declared first, and clock_ may refer to systemClock_ because that is
// declared before it. A clock, desktop, page source, secret store or notifier passed in the
// options is borrowed, so it has to outlive this object.
Program::Program(ProgramOptions options)
    : options_(std::move(options)), windowSystem_(options_.windowSystem.value_or(
                                        WindowSystem::ofPlatform(QGuiApplication::platformName()))),
      clock_(options_.clock ? *options_.clock : systemClock_), site_(options_.siteBaseUrl),
      posterPictures_(PreviewWindow::kPictureArea.size()) {
    if (options_.desktop) {
        desktop_ = options_.desktop;
    } else {
        ownDesktop_ = std::make_unique<SystemDesktop>();
        desktop_ = ownDesktop_.get();
    }
    settings_ = std::make_unique<Settings>(options_.configFile);
    openSite();
    makeBrowsing();
    makeWindows();
    // Comes after makeWindows() because these three connect to the status bar, the search box and
    // the settings page. It comes before markReleases(), which looks at remembered_ once to decide
    // whether marks are kept in the store.
    if (!options_.storeFile.empty()) {
        openStore();
        rememberSearches();
        cachePages();
    }
    markReleases();
    reachClient();
    makeRowActions();
    // The last two parts take references into remembered_, so they are made only when it exists;
    // showWatchList() and exit() test their pointers for that reason.
    if (remembered_) keepPlace();
    if (remembered_) followListings();
    connectWindow();
}

// When exit() has already run, this call returns at once. Otherwise it stops the work here, while
// the members are still alive, and finished() is emitted from within the destructor.
Program::~Program() {
    // The parts go in the reverse of their order in Program.h.
    exit();
}

void Program::openSite() {
    // Declared before ownPages_, which keeps a plain pointer to it, so the pool is destroyed after
    // the page source that uses it.
    connections_ = std::make_unique<ConnectionPool>();
    if (options_.pageSource) {
        pages_ = options_.pageSource;
    } else {
        // The site's list and detail pages and its posters go out on connections kept open between them.
        ownPages_ = std::make_unique<HttpPageSource>(connections_.get(), options_.requestLimits);
        pages_ = ownPages_.get();
    }
    runner_ = std::make_unique<WorkerThreads>();
    decoding_ = std::make_unique<WorkerThreads>(kDecodingThreads);
}

void Program::makeBrowsing() {
    model_ = std::make_unique<ReleaseModel>();
    controller_ =
        std::make_unique<BrowseController>(site_, *model_, *runner_, *pages_, clock_, options_.step);
    details_ = std::make_unique<DetailLoader>(site_, *runner_, *pages_);
    posters_ = std::make_unique<PosterLoader>(*runner_, *decoding_, *pages_, posterPictures_);
}

void Program::makeWindows() {
    window_ = std::make_unique<MainWindow>(*controller_, *model_, *settings_, *desktop_, site_, clock_,
                                           options_.step);
    preview_ = std::make_unique<PreviewWindow>();
    // Owned by the main window through Qt's parent link, so it must not be deleted here or put in
    // a unique_ptr as well.
    tray_ = new Tray(window_.get());
    opacity_ =
        std::make_unique<WindowOpacity>(*settings_, *window_, *preview_, windowSystem_.translucentWindows);
    docking_ = std::make_unique<EdgeDocking>(*settings_, *window_, *preview_, windowSystem_.placesWindows);
    fitWindowSystem();
    listColours_ = std::make_unique<ListColours>(*settings_, window_->results());
}

// The two limits are independent: a window system may lack either, both or neither, and each one
// missing is told on the settings page with its own reason.
void Program::fitWindowSystem() {
    SettingsPage& page = window_->settingsPage();
    if (!windowSystem_.placesWindows) {
        page.setEdgeHideUnavailable(QString::fromUtf8(kNoEdgeHideHere));
        // A window of its own would go wherever the compositor puts it, often over the list.
        preview_->becomePanelOf(window_.get());
        window_->holdPoster(*preview_);
    }
    if (!windowSystem_.translucentWindows) {
        page.setTransparencyUnavailable(QString::fromUtf8(kNoTransparencyHere));
        window_->navigation().setTransparencyUnavailable(QString::fromUtf8(kNoTransparencyHere));
    }
}

void Program::openStore() {
    remembered_ =
        std::make_unique<StoreParts>(StoreLocation{options_.storeFile, options_.cacheFolder},
                                     options_.storeClock, settings_->value(setting::SearchHistoryLength));
    connect(&remembered_->store, &Store::problem, &window_->statusBar(), &StatusBar::tellProblem);
}

void Program::rememberSearches() {
    NavigationPanel& navigation = window_->navigation();
    // A child of the main window, so it goes when the window does. remembered_ is declared before
    // window_ and is destroyed later, so the search history outlives the completion that refers to
    // it.
    auto* completion =
        new SearchCompletion(navigation.searchBox(), remembered_->searchHistory, *settings_, window_.get());
    connect(&navigation, &NavigationPanel::searched, completion, &SearchCompletion::remember);
    SettingsPage& page = window_->settingsPage();
    page.setSearchHistoryClearable(true);
    connect(&page, &SettingsPage::searchHistoryClearRequested, &remembered_->searchHistory,
            &SearchHistory::clear);
}

void Program::cachePages() {
    controller_->useCache(remembered_->pages, cachingOf(*settings_));
    details_->useCache(remembered_->details);
    posters_->useCache(remembered_->posters);
    // Either setting changing sends both values again, because the controller takes them as one
    // Caching.
    connect(settings_.get(), &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::PageCacheMinutes || id == SettingId::PrefetchNextPage)
            controller_->setCaching(cachingOf(*settings_));
    });
    SettingsPage& page = window_->settingsPage();
    page.setCacheClearable(true);
    // Clearing has two halves: the stored pages, details and posters are deleted first and the
    // file compacted after that, since compacting earlier would find nothing to give back. Then
    // the detail loader and the controller are told to drop what they hold themselves.
    connect(&page, &SettingsPage::cacheClearRequested, this, [this] {
        remembered_->pages.clear();
        remembered_->details.clear();
        remembered_->posters.clear();
        // The file gives back the room of what was deleted.
        remembered_->store.compact(StoreArea::Pages);
        details_->forget();
        controller_->dropPrefetched();
    });
}

void Program::markReleases() {
    marking_ = std::make_unique<ReleaseMarking>(*model_, remembered_ ? &remembered_->marks : nullptr, clock_);
    // marking_ is the context object, so the connection ends with it and the lambda cannot run on
    // a destroyed marking. A page that was merely rebuilt takes the short way; otherwise the
    // listing on show is passed along in its stored form.
    connect(controller_.get(), &BrowseController::pageShown, marking_.get(), [this](bool rebuilt) {
        if (rebuilt) return marking_->pageRebuilt();
        marking_->pageShown(storedListing(controller_->listing()));
    });
    SettingsPage& page = window_->settingsPage();
    page.setMarksClearable(remembered_ != nullptr);
    connect(&page, &SettingsPage::marksClearRequested, marking_.get(), &ReleaseMarking::clear);
}

void Program::reachClient() {
    SecretStore* keyring = options_.secretStore;
    if (!keyring) {
        ownKeyring_ = makeSystemSecretStore();
        keyring = ownKeyring_.get();
    }
    secrets_ = std::make_unique<ClientSecrets>(*keyring);
    // The connection gets a function rather than a finished client, so it can make one from
    // whatever configuration it is given.
    client_ = std::make_unique<ClientConnection>(
        *settings_, *secrets_, [](const ClientConfig& config) { return makeDownloadClient(config); });
    window_->settingsPage().addClientTab(*client_, *runner_);
}

void Program::makeRowActions() {
    rowActions_ =
        std::make_unique<RowActions>(mainWindowRows(*window_, *model_), *model_, *controller_, *details_,
                                     *marking_, *settings_, *desktop_, site_, *runner_, clock_, *client_);
    connect(&window_->navigation(), &NavigationPanel::historyRequested, &rowActions_->menu(),
            &ReleaseMenu::playHistory);
    // Made after rowActions_, because the preview loads a row's detail page through it and listens
    // to its requests.
    posterPreview_ =
        std::make_unique<PosterPreview>(*preview_, *window_, *rowActions_, *posters_, *model_, *marking_,
                                        *controller_, *opacity_, *settings_, windowSystem_.placesWindows);
}

void Program::keepPlace() {
    placeKeeper_ =
        std::make_unique<PlaceKeeper>(remembered_->lastPlace, *window_, *controller_, *settings_, site_);
}

// Takes references to nearly everything made so far, so it has to stay behind marking, client and
// window in the constructor; moved earlier, it would dereference null pointers.
void Program::followListings() {
    watchList_ = std::make_unique<WatchListParts>(WatchListUses{
        remembered_->store, remembered_->marks, site_, *pages_, *runner_, clock_, *settings_, *secrets_,
        *client_, *details_, *controller_, *marking_, *window_, *tray_, *desktop_, options_.watchNotifier});
}

void Program::showWatchList(const std::optional<Listing>& item) {
    if (watchList_) watchList_->show(item);
}

// Of the controller's activities only LoadingList counts; a countdown or other state does not make
// this true.
bool Program::loading() const {
    return controller_->activity() == BrowseController::Activity::LoadingList || details_->busy() ||
           posters_->busy();
}

void Program::connectWindow() {
    MainWindow& window = *window_;
    connect(&window, &MainWindow::minimised, this, &Program::hideToTray);
    connect(&window, &MainWindow::closing, this, &Program::exit);
    connect(tray_, &Tray::showWindowRequested, this, &Program::showFromTray);
    // A minimised window can still count as visible in Qt, so both are asked: visible and not
    // minimised hides it, while hidden or minimised brings it back.
    connect(tray_, &Tray::toggleWindowRequested, this, [this] {
        if (window_->isVisible() && !window_->isMinimized())
            hideToTray();
        else
            showFromTray();
    });
    connect(tray_, &Tray::exitRequested, this, &Program::exit);

    SettingsPage& page = window.settingsPage();
    connect(&page, &SettingsPage::shortcutRequested, this, &Program::createDesktopShortcut);
    // The slots below capture this by copy, because the local variable is gone by the time a
    // button is pressed.
    const auto openWebPage = [this](const std::string& address) {
        desktop_->openOrTell(window_.get(), address, QString::fromUtf8(texts::kWebPageName));
    };
    connect(&page, &SettingsPage::forumHomeRequested, this,
            [this, openWebPage] { openWebPage(orDefault(options_.forumHomeUrl, kBuiltInForumHomeUrl)); });
    connect(&page, &SettingsPage::siteHomeRequested, this,
            [this, openWebPage] { openWebPage(site_.home()); });
}

bool Program::start() {
    InstanceMarker::Outcome outcome = InstanceMarker::Outcome::Unavailable;
    marker_ = InstanceMarker::acquire(options_.instanceName, outcome);
    const std::string channelName = instanceChannelName(options_.instanceName);
    if (outcome == InstanceMarker::Outcome::HeldElsewhere) {
        // Set before anything else, so a later exit(), the destructor's included, returns at once.
        // This copy therefore does not save its place on the way out.
        exited_ = true;
        // The running copy comes forward instead; only when it does not answer is the user told.
        if (InstanceChannel::askToShow(channelName, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))) {
            // Emitted while start() is still running, so a receiver has to be connected before the
            // call.
            emit finished();
            return false;
        }
        // The box is the main window's, which is never shown here, so that it has the skin.
        applySkin(window_.get());
        desktop_->showMessage(window_.get(),
                              {QString::fromUtf8(kAlreadyRunningTitle),
                               QString::fromUtf8(kAlreadyRunningText), MessageIcon::None},
                              [this] { emit finished(); });
        return false;
    }
    if (watchList_) watchList_->start();
    // An Unavailable marker does not prevent the start: the program runs on without a channel, and
    // later copies cannot ask it to come forward.
    if (marker_) {
        channel_ = std::make_unique<InstanceChannel>();
        connect(channel_.get(), &InstanceChannel::showRequested, this, &Program::bringForward);
        channel_->listen(channelName);
    }
    // Skin and position are settled while the windows are still hidden, so the user does not see
    // them change after appearing.
    applySkin(window_.get());
    applySkin(preview_.get());
    placeOnScreen(*window_);
    window_->show();
    tray_->show();
    window_->startExplanation();
    loadLogo();
    return true;
}

// Reached from the window's closing, the tray and the destructor. The flag is set before the first
// stop, so a call arriving during the shutdown does nothing.
void Program::exit() {
    if (exited_) return;
    exited_ = true;
    if (watchList_) watchList_->stop();
    controller_->stop();
    channel_.reset();
    details_->stop();
    posters_->stop();
    logoTask_.cancel();
    docking_->stop();
    preview_->closePreview();
    // Saved while the window is still as the user left it, before hide() below, and while the
    // settings and the store still exist.
    if (placeKeeper_) placeKeeper_->save();
    window_->hide();
    emit finished();
}

void Program::hideToTray() {
    // The window leaves the taskbar; the tray icon brings it back. Without a notification area there is
    // no icon to come back through: the window then stays minimised in the taskbar.
    if (!tray_->canHideToTray()) return;
    window_->hide();
    // Hidden rather than closed: showFromTray() asks isOpen() to decide whether the preview comes
    // back with the window.
    if (preview_->isOpen()) preview_->hide();
}

// showNormal() ends the minimised state, which show() alone would keep; raise() then changes the
// stacking order and activateWindow() asks for the keyboard focus.
void Program::showFromTray() {
    MainWindow& window = *window_;
    window.showNormal();
    placeOnScreen(window);
    window.raise();
    window.activateWindow();
    if (preview_->isOpen()) preview_->show();
}

void Program::bringForward(const QString& activationToken) {
    if (exited_) return;
    if (!windowSystem_.placesWindows) {
        // Wayland tells no program that its window was minimised, and a compositor without a taskbar
        // gives the user no way back to it. With the asking copy's token, the compositor's activation
        // brings the window forward (Qt's Wayland platform activates with XDG_ACTIVATION_TOKEN); without
        // one, the window is mapped anew, which every compositor shows in front.
        if (activationToken.isEmpty())
            window_->hide();
        else
            qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
    }
    // After the hide() above, the window is not visible and takes this way, which maps it again.
    // With a token it was left visible, so it goes on to activateWindow(), and the variable has to
    // be set by then.
    if (!window_->isVisible() || window_->isMinimized()) return showFromTray();
    window_->raise();
    window_->activateWindow();
}

void Program::createDesktopShortcut() {
    // Goes through UTF-16 so that a folder name with, say, Chinese characters survives; a narrow
    // string would be read in the local code page on Windows.
    const std::filesystem::path program(QCoreApplication::applicationFilePath().toStdU16String());
    desktop_->showMessage(window_.get(),
                          {QString::fromUtf8(texts::kNoticeTitle),
                           shortcutOutcomeText(makeDesktopShortcut(program)), MessageIcon::None});
}

// Path and address are copied into the task, which runs on a worker thread and so touches no
// member. The handle is kept for exit() to cancel. A failed load or a null image leaves the
// settings page as it was.
void Program::loadLogo() {
    logoTask_ = runTask<QImage>(
        *runner_, this,
        [path = options_.logoFile, url = orDefault(options_.logoUrl, kBuiltInLogoUrl)](std::stop_token stop) {
            return obtainLogo(path, url, stop);
        },
        [this](TaskOutcome<QImage> outcome) {
            if (outcome.value && !outcome.value->isNull()) window_->settingsPage().setLogo(*outcome.value);
        });
}

} // namespace pianta
