/*
 * Shows the store's followed items in a tree and the releases of the selected one in a list below.
 * Every change in the store rebuilds the tree through refill(), which keeps the selection without
 * reporting it. A selection made by the user or by showItem() runs selected(), which asks the
 * store for the releases and hands them to the model; the sort filter between model and list
 * applies the typed words. The buttons act on the selected item through the store, whose signals
 * bring the result back into the tree.
 */
#include "gui/watch/WatchWindow.h"

#include "browse/releases/ReleaseModel.h"
#include "browse/watch/WatchItemTexts.h"
#include "core/async/Clock.h"
#include "core/store/WatchListStore.h"
#include "gui/results/FilterBox.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/results/ResultArea.h"
#include "gui/watch/RulesDialog.h"
#include "gui/watch/WatchMessageLine.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pianta {
namespace {

constexpr QSize kInitialSize{760, 520};
// The item's key, kept on its row.
constexpr int kKeyRole = Qt::UserRole + 1;

// Also the order of the header labels set in the constructor. The item's key is kept in
// NameColumn, so code that reads it must ask that column.
enum Column { NameColumn, CountColumn, LastCheckColumn, StateColumn };

} // namespace

WatchWindow::WatchWindow(WatchListStore& store, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), store_(store), clock_(clock) {
    setObjectName(QStringLiteral("窗口_订阅"));
    setWindowTitle(QStringLiteral("订阅"));
    setAccessibleName(QStringLiteral("订阅"));
    resize(kInitialSize);

    items_ = new QTreeWidget(this);
    items_->setObjectName(QStringLiteral("列表框_订阅"));
    items_->setAccessibleName(QStringLiteral("订阅的搜索和分类"));
    items_->setRootIsDecorated(false);
    items_->setHeaderLabels({QStringLiteral("订阅"), QStringLiteral("新发布"), QStringLiteral("上次检查"),
                             QStringLiteral("状态")});
    items_->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // Without this the header would stretch the last column too, against its fit to contents; the
    // spare width belongs to the name alone.
    items_->header()->setStretchLastSection(false);
    for (const Column column : {CountColumn, LastCheckColumn, StateColumn})
        items_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    releases_ = new ReleaseModel(this);
    rows_ = new ReleaseSortFilter(*releases_, this);
    filter_ = new FilterBox(this);
    filter_->setObjectName(QStringLiteral("编辑框_订阅筛选"));
    filter_->setAccessibleName(QStringLiteral("筛选订阅的新发布"));
    filter_->setPlaceholderText(QStringLiteral("筛选：全部词都要有，-词 排除，\"词组\""));
    connect(filter_, &QLineEdit::textChanged, rows_, &ReleaseSortFilter::setFilterText);
    list_ = new ReleaseList(*rows_, this);
    list_->setObjectName(QStringLiteral("超级列表框_订阅新发布"));
    list_->setAccessibleName(QStringLiteral("订阅的新发布"));

    unfollowButton_ = new QPushButton(QStringLiteral("取消订阅"), this);
    unfollowButton_->setObjectName(QStringLiteral("按钮_取消订阅"));
    unfollowButton_->setAccessibleName(QStringLiteral("取消订阅"));
    rulesButton_ = new QPushButton(QStringLiteral("规则…"), this);
    rulesButton_->setObjectName(QStringLiteral("按钮_订阅规则"));
    rulesButton_->setAccessibleName(QStringLiteral("订阅规则"));
    message_ = new WatchMessageLine(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(unfollowButton_);
    buttons->addWidget(rulesButton_);
    buttons->addWidget(message_, 1);
    auto* releasesPane = new QWidget(this);
    auto* releasesColumn = new QVBoxLayout(releasesPane);
    releasesColumn->setContentsMargins(0, 0, 0, 0);
    releasesColumn->addWidget(filter_);
    releasesColumn->addWidget(list_, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(items_);
    split->addWidget(releasesPane);
    split->setStretchFactor(1, 2);
    auto* column = new QVBoxLayout(this);
    column->addWidget(split, 1);
    column->addLayout(buttons);

    connect(&store_, &WatchListStore::changed, this, &WatchWindow::refill);
    connect(&store_, &WatchListStore::loaded, this, &WatchWindow::refill);
    connect(items_, &QTreeWidget::itemSelectionChanged, this, &WatchWindow::selected);
    connect(unfollowButton_, &QPushButton::clicked, this, &WatchWindow::unfollowSelected);
    connect(rulesButton_, &QPushButton::clicked, this, &WatchWindow::editSelected);
    // Comes last because refill() uses the tree and both buttons. Nothing is selected yet, so both
    // buttons start disabled.
    refill();
}

WatchWindow::~WatchWindow() = default;

// Rebuilds all rows instead of updating them. The selection is remembered as a listing, not as a
// row number, so it survives items being added, removed or reordered; if the item is gone, nothing
// is selected.
void WatchWindow::refill() {
    const std::optional<Listing> keep = selectedItem();
    // Until the method returns, clearing the tree and selecting the row again do not reach
    // selected(). Otherwise each rebuild would load the releases again and call lookedAt() once
    // more.
    const QSignalBlocker quiet(items_);
    items_->clear();
    // Read once, so that the times of all rows are measured from the same moment.
    const WatchTime now = clock_.now();
    QTreeWidgetItem* reselect = nullptr;
    for (const WatchItem& item : store_.items()) {
        auto* row = new QTreeWidgetItem(items_);
        row->setText(NameColumn, watchItemTitle(item.listing));
        // A count of 3 shows as "3" with the name in bold; a count of 0 leaves the cell empty and
        // the name plain.
        row->setText(CountColumn, item.newReleases > 0 ? QString::number(item.newReleases) : QString());
        row->setText(LastCheckColumn, lastCheckText(item.record, now));
        row->setText(StateColumn, watchItemState(item.record, item.listing, now));
        row->setData(NameColumn, kKeyRole, QString::fromStdString(item.listing.key()));
        QFont font = row->font(NameColumn);
        font.setBold(item.newReleases > 0);
        row->setFont(NameColumn, font);
        if (keep && item.listing == *keep) reselect = row;
    }
    if (reselect) reselect->setSelected(true);
    // Set here as well as in selected(), which does not run while the tree's signals are blocked.
    unfollowButton_->setEnabled(reselect != nullptr);
    rulesButton_->setEnabled(reselect != nullptr);
}

// Rebuilds the listing from the key on the row, so no row number has to match a position in the
// store. The tree allows one selected row at a time, which makes the first the only one.
std::optional<Listing> WatchWindow::selectedItem() const {
    const QList<QTreeWidgetItem*> chosen = items_->selectedItems();
    if (chosen.isEmpty()) return std::nullopt;
    return Listing::fromKey(chosen.front()->data(NameColumn, kKeyRole).toString().toStdString());
}

void WatchWindow::selected() {
    const std::optional<Listing> item = selectedItem();
    unfollowButton_->setEnabled(item.has_value());
    rulesButton_->setEnabled(item.has_value());
    // Set before the store is asked, because the answer is compared with it, even one that comes
    // at once.
    shown_ = item;
    if (!item) {
        releases_->setPage({});
        // Sent for an emptied list too, and on both paths after setPage(), so a listener finds the
        // new rows in place.
        return emit releasesShown();
    }
    store_.found(*item, this, [this, item = *item](std::vector<FoundRelease> found) {
        // An answer for an item that is no longer the selected one is dropped. If the user goes
        // from A to B before A's releases arrive, they must not replace B's.
        if (shown_ != item) return;
        ListPage page;
        for (FoundRelease& row : found)
            page.releases.push_back(std::move(row.release));
        releases_->setPage(std::move(page));
        emit releasesShown();
    });
    store_.lookedAt(*item);
}

// Brings the window to the front first, then looks for the row by key. An item that has no row
// leaves the selection as it was. Making the row current also selects it, and that runs selected()
// unless it was selected already.
void WatchWindow::showItem(const Listing& item) {
    show();
    raise();
    activateWindow();
    for (int i = 0; i < items_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = items_->topLevelItem(i);
        if (row->data(NameColumn, kKeyRole).toString().toStdString() != item.key()) continue;
        items_->setCurrentItem(row);
        return;
    }
}

void WatchWindow::tell(const QString& text) {
    message_->showNotice(text);
}

void WatchWindow::unfollowSelected() {
    if (const std::optional<Listing> item = selectedItem()) {
        store_.unfollow(*item);
        tell(QStringLiteral("已取消订阅") + watchItemTitle(*item));
    }
}

void WatchWindow::editSelected() {
    const std::optional<Listing> item = selectedItem();
    // Points into the store, so it is read only to fill the dialog. The dialog runs its own event
    // loop, in which the store may change; afterwards the item is looked up again by its listing.
    const WatchItem* kept = item ? store_.item(*item) : nullptr;
    if (!kept) return;
    RulesDialog dialog(watchItemTitle(*item), kept->rules, kept->autoSend, this);
    // The item may be unfollowed while the dialog is open.
    if (dialog.exec() != QDialog::Accepted || !store_.item(*item)) return;
    // Goes to the item the dialog was opened for, even if another row has been selected meanwhile,
    // since the listing is a copy.
    store_.setRules(*item, dialog.rules(), dialog.autoSend());
}

} // namespace pianta
