#include "gui/results/ResultArea.h"

#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/results/CellTips.h"
#include "gui/results/FilterBox.h"
#include "gui/results/ReleaseListAccessible.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/widgets/Look.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <set>

namespace pianta {
namespace {

// The busy mark: the lists' dark grey, half covering them, with the load state in the middle.
constexpr const char* kBusyText = "载入中…";
constexpr const char* kBusySheet =
    "background-color: rgba(40, 40, 40, 170); color: #e0e0e0; font-size: 16px;";
// Room between the filter box and the lists below it.
constexpr QMargins kFilterMargins(0, 0, 0, 3);

} // namespace

ReleaseList::ReleaseList(ReleaseSortFilter& rows, QWidget* parent)
    : QTreeView(parent), rows_(rows), model_(rows.releases()) {
    // Before anything asks a screen reader's question of the list.
    useReleaseListAccessible();
    setModel(&rows);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFont(listFont(QApplication::font()));
    setAccessibleName(QStringLiteral("资源列表"));
    auto* cells = new CellTipDelegate(this);
    cells->setMarkColumn([this](int column) { return column == columnOf(model_.view(), ColumnKind::Name); });
    setItemDelegate(cells);
    header()->setStretchLastSection(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, kDarkGrey);
    colours.setColor(QPalette::AlternateBase, kDarkGrey);
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
    applyColumns();
    connect(&rows, &QAbstractItemModel::modelReset, this, &ReleaseList::applyColumns);
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { columnResized(column, width); });
    columnMenu_ = new QMenu(this);
    columnMenu_->setObjectName(QString::fromUtf8(names::kColumnMenu));
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QWidget::customContextMenuRequested, this, &ReleaseList::showColumnMenu);
    // A click on a header sorts by it, a second one the other way; at first the rows are in page order.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const int row = rows_.sourceRow(index); row >= 0) emit rowActivated(row);
    });
    // The model marks the sorted column itself: the style's own mark would take room from every header.
    header()->setSortIndicatorShown(false);
    connect(&rows, &ReleaseSortFilter::sortShown, this, [this](int column, Qt::SortOrder order) {
        // Shown only: the rows are sorted already.
        const QSignalBlocker quiet(header());
        header()->setSortIndicator(column, order);
    });
}

std::vector<int> ReleaseList::selectedRows() const {
    std::set<int> shown;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            shown.insert(row);
    std::vector<int> rows;
    rows.reserve(shown.size());
    for (const int row : shown)
        if (const int source = rows_.sourceRow(rows_.index(row, 0)); source >= 0) rows.push_back(source);
    return rows;
}

void ReleaseList::setColumnChoices(ReleaseView view, std::vector<int> chosen) {
    chosen_[viewIndex(view)] = std::move(chosen);
    if (view == model_.view()) applyColumns();
}

void ReleaseList::columnResized(int column, int width) {
    // Only a drag on the list on show is the user's.
    if (applying_ || !isVisible() || column < 0 || column >= model_.columnCount()) return;
    std::vector<int>& chosen = chosen_[viewIndex(model_.view())];
    chosen.resize(static_cast<std::size_t>(model_.columnCount()), -1);
    if (width <= 0) return;
    chosen[static_cast<std::size_t>(column)] = width;
    emit columnsChosen();
}

void ReleaseList::showColumnMenu(const QPoint& at) {
    const ReleaseView view = model_.view();
    columnMenu_->clear();
    for (int column = 0; column < model_.columnCount(); ++column) {
        if (!columnHideable(view, column)) continue;
        QAction* entry = columnMenu_->addAction(model_.headerData(column, Qt::Horizontal).toString());
        entry->setCheckable(true);
        entry->setChecked(!isColumnHidden(column));
        connect(entry, &QAction::toggled, this, [this, view, column](bool shown) {
            if (view != model_.view()) return;
            std::vector<int>& chosen = chosen_[viewIndex(view)];
            chosen.resize(static_cast<std::size_t>(model_.columnCount()), -1);
            // A column hidden at first shows at the width it was designed for, as if the user had
            // given it that.
            const ReleaseColumn& shape = releaseColumns(view)[static_cast<std::size_t>(column)];
            int& choice = chosen[static_cast<std::size_t>(column)];
            if (!shown)
                choice = 0;
            else
                choice = shownAtFirst(shape) ? -1 : shownColumnWidth(shape, cellWidth(), headingWidth());
            applyColumns();
            emit columnsChosen();
        });
    }
    columnMenu_->popup(header()->viewport()->mapToGlobal(at));
}

CellWidth ReleaseList::cellWidth() const {
    return [this](std::string_view text) {
        return cellWidthFor(*this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

CellWidth ReleaseList::headingWidth() const {
    return [this](std::string_view text) {
        // As the header measures a section, with the sort mark beside the heading, which any column
        // may carry.
        QStyleOptionHeader option;
        option.initFrom(header());
        // The header measures its headings in bold, whatever font draws them.
        QFont bold = header()->font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        option.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        option.icon = ReleaseSortFilter::sortMark(Qt::AscendingOrder);
        option.iconAlignment = Qt::AlignVCenter;
        return header()
            ->style()
            ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header())
            .width();
    };
}

void ReleaseList::applyColumns() {
    applying_ = true;
    const std::vector<int> widths = fittedColumnWidths(model_.view(), cellWidth(), viewport()->width(),
                                                       chosen_[viewIndex(model_.view())], headingWidth());
    for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
        const int width = widths[static_cast<std::size_t>(i)];
        // Zero-width columns hold data (the detail link, the publication time until it is asked for)
        // without showing it. They are given width 0 before they are hidden: the header keeps counting a
        // hidden section's last width in its length when it lays itself out again, which would scroll the
        // lists sideways.
        setColumnWidth(i, width);
        setColumnHidden(i, width == 0);
    }
    applying_ = false;
}

void ReleaseList::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    // The lists' text follows the program's.
    if (event->type() == QEvent::ApplicationFontChange) setFont(listFont(QApplication::font()));
    // A new font or style (the skin) changes what the values need.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) applyColumns();
}

void ReleaseList::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    // A wider list gives the names more room.
    applyColumns();
}

void ReleaseList::showEvent(QShowEvent* event) {
    // Text is measured as the screen draws it (its resolution and hinting) only once the list is on one.
    applyColumns();
    QTreeView::showEvent(event);
}

void ReleaseList::keyPressEvent(QKeyEvent* event) {
    const int row = rows_.sourceRow(currentIndex());
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (row >= 0 && plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        return emit rowActivated(row);
    if (row >= 0 && plain && event->key() == Qt::Key_Space) return emit posterToggleRequested(row);
    // Shift+F10 asks for the menu as the Menu key does (the window system makes only the Menu key a
    // context menu request everywhere).
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) return openMenuAtCurrentRow();
    if (event->matches(QKeySequence::Copy)) {
        if (std::vector<int> rows = selectedRows(); !rows.empty()) emit copyRequested(rows);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ReleaseList::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    QTreeView::mouseReleaseEvent(event);
    // A click with Ctrl or Shift selects; only a plain one is a click on the row.
    const bool selecting = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    if (event->button() == Qt::LeftButton && index.isValid() && !selecting)
        emit rowClicked(rows_.sourceRow(index));
}

void ReleaseList::contextMenuEvent(QContextMenuEvent* event) {
    // The Menu key: the menu of the current row, wherever the pointer is.
    if (event->reason() == QContextMenuEvent::Keyboard) return openMenuAtCurrentRow();
    // A mouse event comes from the viewport, in its coordinates.
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) return;
    openMenuFor(index, event->globalPos());
}

void ReleaseList::openMenuAtCurrentRow() {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return;
    scrollTo(index);
    // Under the row's first cell, as much of it as the list shows.
    const QRect row = visualRect(index).intersected(viewport()->rect());
    openMenuFor(index, viewport()->mapToGlobal(QPoint(row.left(), row.bottom() + 1)));
}

void ReleaseList::openMenuFor(const QModelIndex& index, QPoint at) {
    // On one of several rows selected the menu is for them all; elsewhere the row becomes the only one
    // selected.
    if (selectionModel()->isSelected(index)) {
        if (std::vector<int> rows = selectedRows(); rows.size() > 1) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            return emit selectionMenuRequested(rows, at);
        }
    }
    setCurrentIndex(index);
    emit rowMenuRequested(rows_.sourceRow(index), at);
}

ResultArea::ResultArea(ReleaseModel& model, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromUtf8(names::kResultArea));
    rows_ = new ReleaseSortFilter(model, this);
    filterRow_ = new QWidget(this);
    filterBox_ = new FilterBox(filterRow_);
    auto* filterLayout = new QHBoxLayout(filterRow_);
    filterLayout->setContentsMargins(kFilterMargins);
    filterLayout->addWidget(filterBox_);
    connect(filterBox_, &QLineEdit::textChanged, rows_, &ReleaseSortFilter::setFilterText);
    auto* lists = new QWidget(this);
    splitList_ = new ReleaseList(*rows_, lists);
    splitList_->setObjectName(QString::fromUtf8(names::kSplitList));
    wholeNameList_ = new ReleaseList(*rows_, lists);
    wholeNameList_->setObjectName(QString::fromUtf8(names::kWholeNameList));
    wholeNameList_->hide();
    for (ReleaseList* list : {splitList_, wholeNameList_}) {
        connect(list, &ReleaseList::rowClicked, this, &ResultArea::rowClicked);
        connect(list, &ReleaseList::rowMenuRequested, this, &ResultArea::rowMenuRequested);
        connect(list, &ReleaseList::rowActivated, this, &ResultArea::rowActivated);
        connect(list, &ReleaseList::posterToggleRequested, this, &ResultArea::posterToggleRequested);
        connect(list, &ReleaseList::selectionMenuRequested, this, &ResultArea::selectionMenuRequested);
        connect(list, &ReleaseList::copyRequested, this, &ResultArea::copyRequested);
    }
    busyMark_ = new QLabel(QString::fromUtf8(kBusyText), lists);
    busyMark_->setObjectName(QString::fromUtf8(names::kBusyMark));
    busyMark_->setAlignment(Qt::AlignCenter);
    busyMark_->setStyleSheet(QString::fromUtf8(kBusySheet));
    busyMark_->hide();
    // The two lists and the busy mark lie on one another, each over the whole area.
    auto* layers = new QGridLayout(lists);
    layers->setContentsMargins(0, 0, 0, 0);
    for (QWidget* layer : std::initializer_list<QWidget*>{splitList_, wholeNameList_, busyMark_})
        layers->addWidget(layer, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(filterRow_);
    layout->addWidget(lists, 1);
}

void ResultArea::focusFilter() {
    if (filterRow_->isHidden()) return;
    filterBox_->setFocus(Qt::ShortcutFocusReason);
    filterBox_->selectAll();
}

void ResultArea::showList(ReleaseView view) {
    shownView_ = view;
    filterRow_->show();
    list(view)->show();
    ReleaseList* other = list(view == ReleaseView::Split ? ReleaseView::WholeName : ReleaseView::Split);
    other->hide();
    busyMark_->setVisible(busy_);
    busyMark_->raise();
}

void ResultArea::hideLists() {
    filterRow_->hide();
    splitList_->hide();
    wholeNameList_->hide();
    busyMark_->hide();
}

void ResultArea::setListsEnabled(bool enabled) {
    for (ReleaseList* list : {splitList_, wholeNameList_})
        list->setEnabled(enabled);
    filterBox_->setEnabled(enabled);
}

void ResultArea::setBusy(bool busy) {
    busy_ = busy;
    // The mark lies over the whole list and takes its clicks while it shows.
    const bool listShown = !splitList_->isHidden() || !wholeNameList_->isHidden();
    busyMark_->setVisible(busy && listShown);
    busyMark_->raise();
}

void ResultArea::setTextColour(const QColor& colour) {
    for (ReleaseList* list : {splitList_, wholeNameList_}) {
        QPalette colours = list->palette();
        colours.setColor(QPalette::Text, colour);
        list->setPalette(colours);
        // The rows on show are drawn again at once, not when they next scroll.
        list->viewport()->update();
    }
}

} // namespace pianta
