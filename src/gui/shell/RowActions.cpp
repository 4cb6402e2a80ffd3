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
#include "gui/widgets/ActionFeedback.h"

#include <QShortcut>

namespace pianta {

RowsPlace mainWindowRows(MainWindow& window, const ReleaseModel& model) {
    ResultArea& results = window.results();
    const NavigationPanel& navigation = window.navigation();
    return RowsPlace{&window,
                     {results.list(ReleaseView::Split), results.list(ReleaseView::WholeName)},
                     &window.statusBar(),
                     [&navigation, &model](int row) {
                         // The year in the split view, the whole name in the other.
                         const ColumnKind key =
                             model.view() == ReleaseView::Split ? ColumnKind::Year : ColumnKind::Name;
                         return contextMenuWanted(navigation.categorySelected(), navigation.searchText(),
                                                  model.cell(row, key));
                     }};
}

RowActions::RowActions(RowsPlace place, ReleaseModel& model, const BrowseController& controller,
                       DetailLoader& details, ReleaseMarking& marking, Settings& settings, Desktop& desktop,
                       SiteAddresses site, TaskRunner& runner, Clock& clock, ClientConnection& client)
    : place_(std::move(place)), model_(model), settings_(settings),
      rowDetail_(details, model, controller, site, clock), clipboard_(desktop, place_.window),
      bulk_(details, model, site, runner, clipboard_), push_(details, model, site, runner, client),
      menu_(new ReleaseMenu(model, settings, desktop, site, bulk_, place_.window)) {
    ActionFeedback& feedback = *place_.feedback;
    connect(&rowDetail_, &RowDetail::loadChanged, this,
            [&feedback](LoadState state, const QString& failure, const QString& elapsed) {
                feedback.showReleaseLoad(state, failure, elapsed);
            });
    const auto notice = [&feedback](const QString& text) { feedback.showNotice(text); };
    connect(menu_, &ReleaseMenu::confirmed, this, notice);
    connect(menu_, &ReleaseMenu::marked, &marking, &ReleaseMarking::recordRelease);
    connect(&clipboard_, &ClipboardSink::confirmed, this, notice);
    connect(&clipboard_, &ClipboardSink::copied, &marking, &ReleaseMarking::recordRelease);
    for (ReleaseList* list : place_.lists) {
        connect(list, &ReleaseList::rowMenuRequested, this, &RowActions::rowMenuRequested);
        connect(list, &ReleaseList::selectionMenuRequested, this, &RowActions::selectionMenuRequested);
        connect(list, &ReleaseList::rowActivated, this, &RowActions::runMainAction);
        // Ctrl+C copies the magnet links of the rows selected, as the menu's entry does.
        connect(list, &ReleaseList::copyRequested, this,
                [this](const std::vector<int>& rows) { bulk_.start(rows, LinkKind::Magnet); });
    }
    connectBulkLinks();
    connectPushes();
    connect(&push_, &ClientPushJob::pushed, &marking, &ReleaseMarking::recordRelease);
    QWidget* window = place_.window;
    connect(&push_, &ClientPushJob::rowsNotPushed, this,
            [window, &desktop](const QString& notice) { desktop.tell(window, notice); });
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
    ActionFeedback& feedback = *place_.feedback;
    // Esc stops a copy or a push under way; otherwise it is not the window's.
    stop_ = new QShortcut(QKeySequence(Qt::Key_Escape), place_.window);
    stop_->setEnabled(false);
    connect(stop_, &QShortcut::activated, this, [this] {
        bulk_.cancel();
        push_.cancel();
    });
    QShortcut* stop = stop_;
    connect(&bulk_, &BulkLinkJob::progressed, this, [stop, &feedback](const QString& text) {
        stop->setEnabled(true);
        feedback.showProgress(text, QString::fromUtf8(texts::kFetchCancelHint));
    });
    connect(&bulk_, &BulkLinkJob::ended, this, [this, &feedback] {
        stop_->setEnabled(push_.running());
        feedback.showReleaseLoad(LoadState::Done);
    });
    connect(&bulk_, &BulkLinkJob::cancelled, this,
            [&feedback] { feedback.showNotice(QString::fromUtf8(texts::kFetchCancelled)); });
}

void RowActions::connectPushes() {
    ActionFeedback& feedback = *place_.feedback;
    connect(menu_, &ReleaseMenu::pushRequested, &push_, &ClientPushJob::start);
    connect(&push_, &ClientPushJob::progressed, this, [this, &feedback](const QString& text) {
        stop_->setEnabled(true);
        feedback.showProgress(text, QString::fromUtf8(texts::kFetchCancelHint));
    });
    connect(&push_, &ClientPushJob::ended, this, [this, &feedback] {
        stop_->setEnabled(bulk_.running());
        feedback.showReleaseLoad(LoadState::Done);
    });
    // The load state's pane takes a few words; the whole summary, when there is more, shows in the wide
    // pane (in full in its tooltip).
    connect(&push_, &ClientPushJob::confirmed, this, [&feedback](const QString& summary) {
        const QString headline = pushHeadline(summary);
        feedback.showNotice(headline);
        if (headline != summary) feedback.tellProblem(summary);
    });
    connect(&push_, &ClientPushJob::cancelled, this,
            [&feedback] { feedback.showNotice(QString::fromUtf8(texts::kPushCancelled)); });
}

} // namespace pianta
