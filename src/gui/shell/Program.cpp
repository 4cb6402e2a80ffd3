#include "gui/shell/Program.h"

#include "core/async/WorkerThreads.h"
#include "core/config/Settings.h"
#include "core/net/ConnectionPool.h"
#include "core/net/HttpPageSource.h"
#include "core/site/ForumAddresses.h"
#include "core/store/DetailCache.h"
#include "core/store/LastPlace.h"
#include "core/store/PageCache.h"
#include "core/store/PosterCache.h"
#include "core/store/ReleaseMarks.h"
#include "core/store/SearchHistory.h"
#include "core/store/Store.h"
#include "core/system/InstanceMarker.h"
#include "gui/ActionTexts.h"
#include "gui/browse/BrowseController.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/browse/ReleaseLoader.h"
#include "gui/browse/SearchCompletion.h"
#include "gui/browse/StatusBar.h"
#include "gui/desktop/Desktop.h"
#include "gui/preview/PreviewWindow.h"
#include "gui/results/BulkLinks.h"
#include "gui/results/ReleaseMarking.h"
#include "gui/results/ReleaseMenu.h"
#include "gui/results/ReleaseModel.h"
#include "gui/results/ResultArea.h"
#include "gui/settings/SettingsPage.h"
#include "gui/shell/EdgeDocking.h"
#include "gui/shell/InstanceChannel.h"
#include "gui/shell/ListColours.h"
#include "gui/shell/Logo.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OnScreen.h"
#include "gui/shell/PlaceKeeper.h"
#include "gui/shell/ShortcutMaker.h"
#include "gui/shell/Skin.h"
#include "gui/shell/Tray.h"
#include "gui/shell/WindowOpacity.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace pianta {
namespace {

// What a second copy tells the user before it ends.
constexpr const char* kAlreadyRunningTitle = "友情提醒:";
constexpr const char* kAlreadyRunningText = "程序已运行或程序刚关闭，请稍后重试";
constexpr const char* kNoticeTitle = "提示";

// One poster at a time is all the preview shows; each decode is bounded in memory and time.
constexpr int kDecodingThreads = 1;

BrowseController::Caching cachingOf(const Settings& settings) {
    return {std::chrono::minutes(settings.value(setting::PageCacheMinutes)),
            settings.value(setting::PrefetchNextPage)};
}

std::string orDefault(const std::string& value, std::string_view fallback) {
    return value.empty() ? std::string(fallback) : value;
}

} // namespace

Program::Program(ProgramOptions options)
    : options_(std::move(options)), windowSystem_(options_.windowSystem.value_or(
                                        WindowSystem::ofPlatform(QGuiApplication::platformName()))),
      site_(options_.siteBaseUrl) {
    if (options_.desktop) {
        desktop_ = options_.desktop;
    } else {
        ownDesktop_ = std::make_unique<SystemDesktop>();
        desktop_ = ownDesktop_.get();
    }
    settings_ = std::make_unique<Settings>(options_.configFile);
    connections_ = std::make_unique<ConnectionPool>();
    if (options_.pageSource) {
        pages_ = options_.pageSource;
    } else {
        // The site's list and detail pages and its posters go out on connections kept open between them.
        ownPages_ = std::make_unique<HttpPageSource>(connections_.get(), options_.requestLimits);
        pages_ = ownPages_.get();
    }
    runner_ = std::make_unique<WorkerThreads>();
    decoder_ = std::make_unique<WorkerThreads>(kDecodingThreads);
    model_ = std::make_unique<ReleaseModel>();
    controller_ =
        std::make_unique<BrowseController>(site_, *model_, *runner_, *pages_, clock_, options_.step);
    loader_ = std::make_unique<ReleaseLoader>(site_, *runner_, *decoder_, *pages_,
                                              PreviewWindow::kPictureArea.size());
    window_ = std::make_unique<MainWindow>(*controller_, *loader_, *model_, *settings_, *desktop_, site_,
                                           clock_, options_.step);
    preview_ = std::make_unique<PreviewWindow>();
    tray_ = new Tray(window_.get());
    opacity_ =
        std::make_unique<WindowOpacity>(*settings_, *window_, *preview_, windowSystem_.translucentWindows);
    docking_ = std::make_unique<EdgeDocking>(*settings_, *window_, *preview_, windowSystem_.placesWindows);
    fitWindowSystem();
    listColours_ = std::make_unique<ListColours>(*settings_, window_->results());
    if (!options_.storeFile.empty()) {
        rememberSearches();
        cachePages();
    }
    markReleases();
    if (store_) keepPlace();
    connectParts();
}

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

void Program::rememberSearches() {
    // The store opens its files on its own thread; the history arrives when they are read.
    store_ = std::make_unique<Store>(StoreLocation{options_.storeFile, options_.cacheFolder}, StoreLimits{},
                                     options_.storeClock);
    searchHistory_ = std::make_unique<SearchHistory>(*store_, settings_->value(setting::SearchHistoryLength));
    connect(store_.get(), &Store::problem, &window_->statusBar(), &StatusBar::tellProblem);
    NavigationPanel& navigation = window_->navigation();
    auto* completion =
        new SearchCompletion(navigation.searchBox(), *searchHistory_, *settings_, window_.get());
    connect(&navigation, &NavigationPanel::searched, completion, &SearchCompletion::remember);
    SettingsPage& page = window_->settingsPage();
    page.setSearchHistoryClearable(true);
    connect(&page, &SettingsPage::searchHistoryClearRequested, searchHistory_.get(), &SearchHistory::clear);
}

void Program::cachePages() {
    pageCache_ = std::make_unique<PageCache>(*store_);
    detailCache_ = std::make_unique<DetailCache>(*store_);
    posterCache_ = std::make_unique<PosterCache>(*store_);
    controller_->useCache(*pageCache_, cachingOf(*settings_));
    loader_->useCaches(*detailCache_, *posterCache_);
    connect(settings_.get(), &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::PageCacheMinutes || id == SettingId::PrefetchNextPage)
            controller_->setCaching(cachingOf(*settings_));
    });
    SettingsPage& page = window_->settingsPage();
    page.setCacheClearable(true);
    connect(&page, &SettingsPage::cacheClearRequested, this, [this] {
        pageCache_->clear();
        detailCache_->clear();
        posterCache_->clear();
        // The file gives back the room of what was deleted.
        store_->compact(StoreArea::Pages);
        loader_->forgetDetails();
        controller_->dropPrefetched();
    });
}

void Program::markReleases() {
    if (store_) releaseMarks_ = std::make_unique<ReleaseMarks>(*store_);
    marking_ = std::make_unique<ReleaseMarking>(*model_, releaseMarks_.get());
    connect(controller_.get(), &BrowseController::pageShown, marking_.get(), [this](bool rebuilt) {
        if (rebuilt) return marking_->pageRebuilt();
        marking_->pageShown(storedListing(controller_->listing()));
    });
    connect(&window_->releaseMenu(), &ReleaseMenu::marked, marking_.get(), &ReleaseMarking::recordRelease);
    connect(&window_->bulkLinks(), &BulkLinks::copied, marking_.get(), &ReleaseMarking::recordRelease);
    SettingsPage& page = window_->settingsPage();
    page.setMarksClearable(releaseMarks_ != nullptr);
    connect(&page, &SettingsPage::marksClearRequested, marking_.get(), &ReleaseMarking::clear);
}

void Program::keepPlace() {
    lastPlace_ = std::make_unique<LastPlace>(*store_);
    placeKeeper_ = std::make_unique<PlaceKeeper>(*lastPlace_, *window_, *controller_, *settings_, site_);
}

Program::~Program() {
    exit();
    logoTask_.cancel();
    // The controller's tasks go with it; the runner joins its threads after it.
    listColours_.reset();
    placeKeeper_.reset();
    docking_.reset();
    opacity_.reset();
    preview_.reset();
    window_.reset();
    loader_.reset();
    controller_.reset();
    decoder_.reset();
    runner_.reset();
    ownPages_.reset();
    connections_.reset();
    posterCache_.reset();
    detailCache_.reset();
    pageCache_.reset();
    marking_.reset();
    releaseMarks_.reset();
    lastPlace_.reset();
    searchHistory_.reset();
    store_.reset();
}

void Program::connectParts() {
    MainWindow& window = *window_;
    connect(&window, &MainWindow::moved, this, [this] {
        if (preview_->isOpen()) placePreview();
    });
    connect(&window, &MainWindow::minimised, this, &Program::hideToTray);
    connect(&window, &MainWindow::closing, this, &Program::exit);
    connect(tray_, &Tray::showWindowRequested, this, &Program::showFromTray);
    connect(tray_, &Tray::toggleWindowRequested, this, [this] {
        if (window_->isVisible() && !window_->isMinimized())
            hideToTray();
        else
            showFromTray();
    });
    connect(tray_, &Tray::exitRequested, this, &Program::exit);

    connect(controller_.get(), &BrowseController::categoryChosen, preview_.get(),
            &PreviewWindow::closePreview);
    connect(&window.results(), &ResultArea::rowClicked, this, &Program::previewRow);
    // Space on a row shows its poster, or hides the poster on show; the main action 预览 shows it.
    connect(&window.results(), &ResultArea::posterToggleRequested, this, [this](int row) {
        if (preview_->isOpen()) return preview_->closePreview();
        showPoster(row);
    });
    connect(&window, &MainWindow::previewRequested, this, &Program::showPoster);
    connect(settings_.get(), &Settings::changed, this, [this](SettingId id) {
        if (id == SettingId::PreviewMode && !settings_->value(setting::PreviewMode)) preview_->closePreview();
    });

    SettingsPage& page = window.settingsPage();
    connect(&page, &SettingsPage::shortcutRequested, this, &Program::createDesktopShortcut);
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
        exited_ = true;
        // The running copy comes forward instead; only when it does not answer is the user told.
        if (InstanceChannel::askToShow(channelName, qEnvironmentVariable("XDG_ACTIVATION_TOKEN"))) {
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
    if (marker_) {
        channel_ = std::make_unique<InstanceChannel>();
        connect(channel_.get(), &InstanceChannel::showRequested, this, &Program::bringForward);
        channel_->listen(channelName);
    }
    applySkin(window_.get());
    applySkin(preview_.get());
    placeOnScreen(*window_);
    window_->show();
    tray_->show();
    window_->startExplanation();
    loadLogo();
    return true;
}

void Program::exit() {
    if (exited_) return;
    exited_ = true;
    controller_->stop();
    channel_.reset();
    loader_->stop();
    logoTask_.cancel();
    docking_->stop();
    preview_->closePreview();
    if (placeKeeper_) placeKeeper_->save();
    window_->hide();
    emit finished();
}

void Program::previewRow(int row) {
    if (settings_->value(setting::PreviewMode)) showPoster(row);
}

void Program::showPoster(int row) {
    window_->loadRowDetail(row, [this](int row, const ReleaseLoader::Detail& detail) {
        preview_->open(model_->caption(row));
        placePreview();
        opacity_->apply();
        // A detail page that failed has said so in the status bar; its preview stays empty.
        if (!detail.failure.isEmpty()) return preview_->setPoster({});
        marking_->record(row, MarkKind::Previewed);
        loader_->requestPoster(
            detail.links.posterUrl, preview_.get(), [this](const ReleaseLoader::Poster& poster) {
                if (!preview_->isOpen()) return;
                preview_->setPoster(poster.image);
                if (!poster.failure.isEmpty())
                    window_->statusBar().showReleaseLoad(BrowseController::LoadState::Failed, poster.failure);
            });
    });
}

void Program::placePreview() {
    // A panel of the main window lies where its layout puts it.
    if (!windowSystem_.placesWindows) return;
    const ResultArea& lists = window_->results();
    preview_->placeBeside(*window_, QRect(lists.mapTo(window_.get(), QPoint(0, 0)), lists.size()));
}

void Program::hideToTray() {
    // The window leaves the taskbar; the tray icon brings it back. Without a notification area there is
    // no icon to come back through: the window then stays minimised in the taskbar.
    if (!tray_->canHideToTray()) return;
    window_->hide();
    if (preview_->isOpen()) preview_->hide();
}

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
    if (!window_->isVisible() || window_->isMinimized()) return showFromTray();
    window_->raise();
    window_->activateWindow();
}

void Program::createDesktopShortcut() {
    const std::filesystem::path program(QCoreApplication::applicationFilePath().toStdU16String());
    desktop_->showMessage(window_.get(),
                          {QString::fromUtf8(kNoticeTitle), shortcutOutcomeText(makeDesktopShortcut(program)),
                           MessageIcon::None});
}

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
