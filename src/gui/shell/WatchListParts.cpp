#include "gui/shell/WatchListParts.h"

#include "browse/releases/ReleaseMarking.h"
#include "browse/releases/ReleaseModel.h"
#include "browse/watch/ClientReleaseSender.h"
#include "browse/watch/FollowBrowsing.h"
#include "browse/watch/WatchChecker.h"
#include "browse/watch/WatchItemTexts.h"
#include "browse/watch/WatchNotices.h"
#include "browse/watch/WatchSender.h"
#include "core/config/Settings.h"
#include "core/store/WatchListStore.h"
#include "gui/ControlNames.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/settings/SettingsPage.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OnScreen.h"
#include "gui/shell/RowActions.h"
#include "gui/shell/Skin.h"
#include "gui/shell/Tray.h"
#include "gui/shell/TrayNotifier.h"
#include "gui/watch/WatchMessageLine.h"
#include "gui/watch/WatchWindow.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <chrono>

namespace pianta {
namespace {

// Enter on one of the new releases while the main action is 预览.
constexpr char kPreviewInMainWindow[] = "预览海报请在主窗口中进行";
// Where the window 订阅 first shows, from the main window's corner: its title bar in sight.
constexpr QPoint kWindowOffset{40, 40};

std::chrono::minutes checkInterval(const Settings& settings) {
    return std::chrono::minutes(settings.value(setting::WatchCheckMinutes));
}

} // namespace

WatchListParts::WatchListParts(const WatchListUses& uses, QObject* parent)
    : QObject(parent), mainWindow_(uses.window) {
    Settings& settings = uses.settings;
    store_ = std::make_unique<WatchListStore>(uses.store);
    checker_ = std::make_unique<WatchChecker>(uses.site, *store_, uses.pages, uses.runner, uses.clock);
    // Auto-send goes to the download client of the settings, with its secret from the keyring.
    clientSender_ = std::make_unique<ClientReleaseSender>(settings, uses.secrets, uses.runner);
    sender_ = std::make_unique<WatchSender>(uses.site, *store_, uses.details, *clientSender_, uses.clock);
    checker_->useSender(*sender_);
    checker_->setInterval(checkInterval(settings));
    followBrowsing(*checker_, uses.controller);
    trayNotifier_ = std::make_unique<TrayNotifier>(uses.tray);
    WatchNotifier& notifier = uses.notifier ? *uses.notifier : *trayNotifier_;
    notices_ = std::make_unique<WatchNotices>(*store_, *checker_, notifier);
    notices_->setEnabled(settings.value(setting::WatchNotifications));
    notices_->useSender(*sender_);
    connect(&settings, &Settings::changed, this, [this, &settings](SettingId id) {
        if (id == SettingId::WatchCheckMinutes) checker_->setInterval(checkInterval(settings));
        if (id == SettingId::WatchNotifications)
            notices_->setEnabled(settings.value(setting::WatchNotifications));
    });
    window_ = std::make_unique<WatchWindow>(*store_, uses.clock);
    actOnFoundReleases(uses);
    connect(trayNotifier_.get(), &TrayNotifier::itemRequested, this,
            [this](const Listing& item) { show(item); });
    connect(&uses.tray, &Tray::watchListRequested, this, [this] { show(); });
    addFollowEntries(uses.window);
}

WatchListParts::~WatchListParts() = default;

void WatchListParts::actOnFoundReleases(const WatchListUses& uses) {
    // The new releases' rows are marked from the same store, and a mark made in either window shows on
    // the other's rows of that release at once.
    ReleaseModel& found = window_->releases();
    marking_ = std::make_unique<ReleaseMarking>(found, &uses.marks, uses.clock);
    connect(window_.get(), &WatchWindow::releasesShown, marking_.get(), &ReleaseMarking::pageRebuilt);
    connect(&uses.marking, &ReleaseMarking::recorded, marking_.get(), &ReleaseMarking::showMark);
    connect(marking_.get(), &ReleaseMarking::recorded, &uses.marking, &ReleaseMarking::showMark);
    connect(&uses.window.settingsPage(), &SettingsPage::marksClearRequested, &found,
            &ReleaseModel::clearMarks);
    // What the auto-send gave the client is pushed, as a push from a list is.
    ReleaseMarking& mainMarking = uses.marking;
    connect(sender_.get(), &WatchSender::sent, &mainMarking, [&mainMarking](const std::string& release) {
        mainMarking.recordRelease(release, MarkKind::Pushed);
    });
    RowsPlace place{window_.get(), {&window_->releaseList()}, &window_->messageLine(), {}};
    rowActions_ = std::make_unique<RowActions>(std::move(place), found, uses.controller, uses.details,
                                               *marking_, uses.settings, uses.desktop, uses.site, uses.runner,
                                               uses.clock, uses.client);
    // The poster preview shows the main list's rows only.
    connect(rowActions_.get(), &RowActions::previewRequested, window_.get(),
            [this] { window_->tell(QString::fromUtf8(kPreviewInMainWindow)); });
}

void WatchListParts::addFollowEntries(MainWindow& window) {
    NavigationPanel& navigation = window.navigation();
    // The category box has no menu of its own: its entry goes into an actions menu.
    QComboBox& categories = navigation.categoryBox();
    auto* followCategory = new QAction(QStringLiteral("订阅此分类"), &categories);
    followCategory->setObjectName(QString::fromUtf8(names::kFollowCategoryEntry));
    categories.addAction(followCategory);
    categories.setContextMenuPolicy(Qt::ActionsContextMenu);
    // Only a category chosen can be followed.
    followCategory->setEnabled(categories.currentIndex() >= 0);
    connect(&categories, &QComboBox::currentIndexChanged, followCategory,
            [followCategory](int index) { followCategory->setEnabled(index >= 0); });
    connect(followCategory, &QAction::triggered, this, [this, &categories] {
        if (categories.currentIndex() >= 0) follow(Listing::category(categories.currentIndex()));
    });
    // The search box keeps its editing menu, with the entry at its end.
    QLineEdit& search = navigation.searchBox();
    search.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&search, &QLineEdit::customContextMenuRequested, this, [this, &search](QPoint at) {
        QMenu* menu = search.createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction* entry = menu->addAction(QStringLiteral("订阅此搜索"));
        entry->setObjectName(QString::fromUtf8(names::kFollowSearchEntry));
        entry->setEnabled(!search.text().trimmed().isEmpty());
        connect(entry, &QAction::triggered, this,
                [this, &search] { follow(Listing::search(search.text().trimmed().toStdString())); });
        menu->popup(search.mapToGlobal(at));
    });
}

void WatchListParts::follow(const Listing& item) {
    show();
    const QString title = watchItemTitle(item);
    switch (store_->follow(item)) {
    case WatchListStore::FollowResult::Followed:
        window_->showItem(item);
        return window_->tell(QStringLiteral("已订阅") + title);
    case WatchListStore::FollowResult::AlreadyFollowed:
        window_->showItem(item);
        return window_->tell(title + QStringLiteral("已在订阅中"));
    case WatchListStore::FollowResult::TooMany:
        return window_->tell(QStringLiteral("订阅已满，请先取消一些订阅"));
    case WatchListStore::FollowResult::NotFollowable:
        return window_->tell(QStringLiteral("无法订阅：请先输入关键词或选择分类"));
    }
}

void WatchListParts::start() {
    checker_->start();
}

void WatchListParts::stop() {
    checker_->stop();
    sender_->stop();
    clientSender_->stop();
    window_->hide();
}

void WatchListParts::show(const std::optional<Listing>& item) {
    if (!windowSkinned_) {
        windowSkinned_ = applySkin(window_.get());
        // At first beside the main window, wholly on its screen.
        moveFrame(*window_, mainWindow_.frameGeometry().topLeft() + kWindowOffset);
        placeOnScreen(*window_);
    }
    if (item)
        window_->showItem(*item);
    else {
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
}

} // namespace pianta
