#include "gui/shell/RowActions.h"

#include "browse/ActionTexts.h"
#include "browse/releases/ReleaseMarking.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "gui/browse/NavigationPanel.h"
#include "gui/browse/StatusBar.h"
#include "gui/results/ReleaseMenu.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/MainWindow.h"

#include <QShortcut>

namespace pianta {

RowActions::RowActions(MainWindow& window, ReleaseModel& model, const BrowseController& controller,
                       DetailLoader& details, ReleaseMarking& marking, Settings& settings, Desktop& desktop,
                       SiteAddresses site, TaskRunner& runner, Clock& clock)
    : window_(window), model_(model), settings_(settings),
      rowDetail_(details, model, controller, site, clock), clipboard_(desktop, &window),
      bulk_(details, model, site, runner, clipboard_),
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
    // Esc stops a copy under way; otherwise it is not the window's.
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
    stop->setEnabled(false);
    connect(stop, &QShortcut::activated, &bulk_, &BulkLinkJob::cancel);
    connect(&bulk_, &BulkLinkJob::progressed, this, [stop, &statusBar](const QString& text) {
        stop->setEnabled(true);
        statusBar.showProgress(text, QString::fromUtf8(texts::kFetchCancelHint));
    });
    connect(&bulk_, &BulkLinkJob::ended, this, [stop, &statusBar] {
        stop->setEnabled(false);
        statusBar.showReleaseLoad(LoadState::Done);
    });
    connect(&bulk_, &BulkLinkJob::cancelled, &statusBar,
            [&statusBar] { statusBar.showNotice(QString::fromUtf8(texts::kFetchCancelled)); });
}

} // namespace pianta
