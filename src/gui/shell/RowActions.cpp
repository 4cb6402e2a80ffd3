#include "gui/shell/RowActions.h"

#include "browse/ActionTexts.h"
#include "browse/releases/ReleaseMarking.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/browse/StatusBar.h"
#include "gui/desktop/Desktop.h"
#include "gui/results/ReleaseMenu.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/MainWindow.h"

#include <QShortcut>

namespace pianta {

RowActions::RowActions(MainWindow& window, ReleaseModel& model, const BrowseController& controller,
                       DetailLoader& details, ReleaseMarking& marking, Settings& settings, Desktop& desktop,
                       SiteAddresses site, TaskRunner& runner, Clock& clock, ClientConnection& client)
    : window_(window), model_(model), settings_(settings),
      rowDetail_(details, model, controller, site, clock), clipboard_(desktop, &window),
      bulk_(details, model, site, runner, clipboard_), push_(details, model, site, runner, client),
      menu_(new ReleaseMenu(model, settings, desktop, site, bulk_, &window)) {
    StatusBar& statusBar = window.statusBar();
    connect(&rowDetail_, &RowDetail::loadChanged, &statusBar, &StatusBar::showReleaseLoad);
    connect(menu_, &ReleaseMenu::confirmed, &statusBar, &StatusBar::showNotice);
    connect(menu_, &ReleaseMenu::marked, &marking, &ReleaseMarking::recordRelease);
    connect(&window.navigation(), &NavigationPanel::historyRequested, menu_, &ReleaseMenu::playHistory);
    connect(&clipboard_, &ClipboardSink::confirmed, &statusBar, &StatusBar::showNotice);
    connect(&clipboard_, &ClipboardSink::copied, &marking, &ReleaseMarking::recordRelease);
    ResultArea& results = window.results();
    connect(&results, &ResultArea::rowMenuRequested, this, &RowActions::rowMenuRequested);
    connect(&results, &ResultArea::selectionMenuRequested, this, &RowActions::selectionMenuRequested);
    connect(&results, &ResultArea::rowActivated, this, &RowActions::runMainAction);
    connectBulkLinks();
    connectPushes();
    connect(&push_, &ClientPushJob::pushed, &marking, &ReleaseMarking::recordRelease);
    connect(&push_, &ClientPushJob::rowsNotPushed, this,
            [&window, &desktop](const QString& notice) { desktop.tell(&window, notice); });
}

bool RowActions::menuWanted(int row) const {
    // The year in the split view, the whole name in the other.
    const ColumnKind key = model_.view() == ReleaseView::Split ? ColumnKind::Year : ColumnKind::Name;
    const NavigationPanel& navigation = window_.navigation();
    return contextMenuWanted(navigation.categorySelected(), navigation.searchText(), model_.cell(row, key));
}

void RowActions::rowMenuRequested(int row, QPoint at) {
    if (!menuWanted(row)) return;
    rowDetail_.load(row, [this, at](int row, const DetailLoader::Detail& detail) {
        // The menu opens after a failure too: its entries say what went wrong.
        menu_->popupFor(row, at, detail.failure);
    });
}

void RowActions::selectionMenuRequested(const std::vector<int>& rows, QPoint at) {
    if (!menuWanted(rows.front())) return;
    menu_->popupForRows(rows, at);
}

void RowActions::runMainAction(int row) {
    const MainAction action = settings_.value(setting::MainAction);
    if (action == MainAction::Preview) return emit previewRequested(row);
    // The push reads the detail page itself, as a push of several rows does.
    if (action == MainAction::PushToClient) return push_.start({row});
    // The detail page needs no links; links already fetched for the row are not fetched again (a
    // fetch that failed kept none: the next Enter tries again).
    if (action == MainAction::DetailPage || model_.detail(row)) return menu_->actOn(row, action);
    rowDetail_.load(row, [this, action](int row, const DetailLoader::Detail& detail) {
        menu_->actOn(row, action, detail.failure);
    });
}

void RowActions::connectBulkLinks() {
    StatusBar& statusBar = window_.statusBar();
    // Ctrl+C copies the magnet links of the rows selected, as the menu's entry does.
    connect(&window_.results(), &ResultArea::copyRequested, this,
            [this](const std::vector<int>& rows) { bulk_.start(rows, LinkKind::Magnet); });
    // Esc stops a copy or a push under way; otherwise it is not the window's.
    stop_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
    stop_->setEnabled(false);
    connect(stop_, &QShortcut::activated, this, [this] {
        bulk_.cancel();
        push_.cancel();
    });
    QShortcut* stop = stop_;
    connect(&bulk_, &BulkLinkJob::progressed, this, [stop, &statusBar](const QString& text) {
        stop->setEnabled(true);
        statusBar.showProgress(text, QString::fromUtf8(texts::kFetchCancelHint));
    });
    connect(&bulk_, &BulkLinkJob::ended, this, [this, &statusBar] {
        stop_->setEnabled(push_.running());
        statusBar.showReleaseLoad(LoadState::Done);
    });
    connect(&bulk_, &BulkLinkJob::cancelled, &statusBar,
            [&statusBar] { statusBar.showNotice(QString::fromUtf8(texts::kFetchCancelled)); });
}

void RowActions::connectPushes() {
    StatusBar& statusBar = window_.statusBar();
    connect(menu_, &ReleaseMenu::pushRequested, &push_, &ClientPushJob::start);
    connect(&push_, &ClientPushJob::progressed, this, [this, &statusBar](const QString& text) {
        stop_->setEnabled(true);
        statusBar.showProgress(text, QString::fromUtf8(texts::kFetchCancelHint));
    });
    connect(&push_, &ClientPushJob::ended, this, [this, &statusBar] {
        stop_->setEnabled(bulk_.running());
        statusBar.showReleaseLoad(LoadState::Done);
    });
    // The load state's pane takes a few words; the whole summary, when there is more, shows in the wide
    // pane (in full in its tooltip).
    connect(&push_, &ClientPushJob::confirmed, &statusBar, [&statusBar](const QString& summary) {
        const QString headline = pushHeadline(summary);
        statusBar.showNotice(headline);
        if (headline != summary) statusBar.tellProblem(summary);
    });
    connect(&push_, &ClientPushJob::cancelled, &statusBar,
            [&statusBar] { statusBar.showNotice(QString::fromUtf8(texts::kPushCancelled)); });
}

} // namespace pianta
