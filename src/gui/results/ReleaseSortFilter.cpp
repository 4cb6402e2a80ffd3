/*
 * Stands between the release model and its lists, filtering rows by the typed words and sorting
 * them by keys the model supplies. The sort is remembered as a kind of column, not as a number:
 * sort() records the kind, and after each model reset sortAsChosen() finds where that kind lies in
 * the new view and sorts there. Both end in showSort(), which tells the headers.
 */
#include "gui/results/ReleaseSortFilter.h"

#include "browse/releases/ReleaseModel.h"

#include <QIcon>

namespace pianta {
namespace {

constexpr const char* kSmallestFirstMark = ":/skin/arrow-up.png";
constexpr const char* kLargestFirstMark = ":/skin/arrow-down.png";

} // namespace

ReleaseSortFilter::ReleaseSortFilter(ReleaseModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
    // Set before the connection below: Qt calls slots in the order they were connected, so the
    // proxy has dealt with the reset itself by the time sortAsChosen runs.
    setSourceModel(&model);
    // A page of the other view has its columns elsewhere.
    connect(&model, &QAbstractItemModel::modelReset, this, &ReleaseSortFilter::sortAsChosen);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(this, signal, this, &ReleaseSortFilter::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ReleaseSortFilter::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &ReleaseSortFilter::countChanged);
}

void ReleaseSortFilter::setFilterText(const QString& typed) {
    FilterWords words = parseFilterWords(typed);
    if (words == words_) return;
    // Stored before invalidateFilter, which has filterAcceptsRow read them. One change may emit
    // countChanged several times, as removed or inserted rows emit it too.
    words_ = std::move(words);
    invalidateFilter();
    emit countChanged();
}

int ReleaseSortFilter::sourceRow(const QModelIndex& shown) const {
    // mapToSource takes only this proxy's own indexes, so one from another model is turned away
    // first.
    if (!shown.isValid() || shown.model() != this) return -1;
    return mapToSource(shown).row();
}

bool ReleaseSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || words_.isEmpty()) return true;
    return filterMatches(words_, model_.filterText(sourceRow));
}

namespace {

// Cells without a key go last whichever way the list is sorted: a descending sort asks with the two the
// other way round.
template <typename Key>
bool keyedLess(const std::optional<Key>& x, const std::optional<Key>& y, bool descending, const auto& less) {
    // Ascending, a keyed x against an empty y gives true, so x goes first. Descending, Qt asks
    // with the empty one as x, and true again puts the keyed one first. Two empty cells give false
    // both ways and so count as equal.
    if (!x || !y) return x ? !descending : (y ? descending : false);
    return less(*x, *y);
}

} // namespace

// Qt passes indexes of the source model here, so their rows go to the model unmapped.
bool ReleaseSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int column = left.column();
    const ReleaseModel::SortKey& a = model_.sortKey(left.row(), column);
    const ReleaseModel::SortKey& b = model_.sortKey(right.row(), column);
    const bool descending = sortOrder() == Qt::DescendingOrder;
    if (sortKindOf(releaseColumns(model_.view())[static_cast<std::size_t>(column)].kind) == SortKind::Natural)
        return keyedLess(a.name, b.name, descending,
                         [](const NameKey& x, const NameKey& y) { return x.compare(y) < 0; });
    return keyedLess(a.number, b.number, descending, std::less<>());
}

void ReleaseSortFilter::sort(int column, Qt::SortOrder order) {
    const std::span<const ReleaseColumn> columns = releaseColumns(model_.view());
    // A column outside the view, such as -1, leaves no kind, and the base class is then given -1,
    // which restores page order.
    sortKind_.reset();
    if (column >= 0 && column < static_cast<int>(columns.size()))
        sortKind_ = columns[static_cast<std::size_t>(column)].kind;
    QSortFilterProxyModel::sort(sortKind_ ? column : -1, order);
    showSort();
}

void ReleaseSortFilter::showSort() {
    // Covers every section, because the column sorted before has to lose its arrow as well.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit sortShown(sortColumn(), sortOrder());
}

QIcon ReleaseSortFilter::sortMark(Qt::SortOrder order) {
    return QIcon(QString::fromUtf8(order == Qt::AscendingOrder ? kSmallestFirstMark : kLargestFirstMark));
}

QVariant ReleaseSortFilter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DecorationRole && orientation == Qt::Horizontal) {
        // In page order sortColumn() is -1, which a section of -1 would match, hence the second
        // test.
        if (section != sortColumn() || section < 0) return {};
        return sortMark(sortOrder());
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void ReleaseSortFilter::sortAsChosen() {
    const int column = sortKind_ ? columnOf(model_.view(), *sortKind_) : -1;
    if (column == sortColumn()) return;
    // Calls the base class, not sort() above, which would overwrite sortKind_. If the kind lies at
    // column 4 in one view and 2 in the next, this moves the sort from 4 to 2; if it has no column
    // there, the sort goes to -1 but the kind is kept for a later page.
    QSortFilterProxyModel::sort(column, sortOrder());
    showSort();
}

} // namespace pianta
