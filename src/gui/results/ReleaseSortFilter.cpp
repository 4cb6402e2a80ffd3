#include "gui/results/ReleaseSortFilter.h"

#include "gui/results/ReleaseModel.h"

#include <QIcon>

namespace pianta {
namespace {

constexpr const char* kSmallestFirstMark = ":/skin/arrow-up.png";
constexpr const char* kLargestFirstMark = ":/skin/arrow-down.png";

} // namespace

ReleaseSortFilter::ReleaseSortFilter(ReleaseModel& model, QObject* parent)
    : QSortFilterProxyModel(parent), model_(model) {
    // The rows' filter texts go stale before the proxy looks at the rows again: these connections come
    // before the ones the proxy makes to the same signals.
    const auto forgetTexts = [this] {
        texts_.clear();
        keys_.column = -1;
    };
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, forgetTexts);
    connect(&model, &QAbstractItemModel::dataChanged, this, forgetTexts);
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
    words_ = std::move(words);
    invalidateFilter();
    emit countChanged();
}

int ReleaseSortFilter::sourceRow(const QModelIndex& shown) const {
    if (!shown.isValid() || shown.model() != this) return -1;
    return mapToSource(shown).row();
}

const QString& ReleaseSortFilter::filterTextOf(int sourceRow) const {
    if (texts_.size() != static_cast<std::size_t>(model_.rowCount())) {
        texts_.clear();
        texts_.resize(static_cast<std::size_t>(model_.rowCount()));
    }
    std::optional<QString>& text = texts_[static_cast<std::size_t>(sourceRow)];
    if (!text) {
        // The columns the lists show, as they show them; not the time, shown on request, nor the link.
        QStringList cells;
        const std::span<const ReleaseColumn> columns = releaseColumns(model_.view());
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (shownAtFirst(columns[column])) cells.append(model_.cell(sourceRow, static_cast<int>(column)));
        text = filterText(cells);
    }
    return *text;
}

bool ReleaseSortFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || words_.isEmpty()) return true;
    return filterMatches(words_, filterTextOf(sourceRow));
}

void ReleaseSortFilter::gatherSortKeys(int column) const {
    const int rows = model_.rowCount();
    keys_.column = column;
    keys_.natural =
        sortKindOf(releaseColumns(model_.view())[static_cast<std::size_t>(column)].kind) == SortKind::Natural;
    keys_.numbers.assign(keys_.natural ? 0 : static_cast<std::size_t>(rows), std::nullopt);
    keys_.names.assign(keys_.natural ? static_cast<std::size_t>(rows) : 0, std::nullopt);
    for (int row = 0; row < rows; ++row) {
        const ReleaseModel::SortKey& key = model_.sortKey(row, column);
        if (keys_.natural)
            keys_.names[static_cast<std::size_t>(row)] = key.name;
        else
            keys_.numbers[static_cast<std::size_t>(row)] = key.number;
    }
}

namespace {

// Cells without a key go last whichever way the list is sorted: a descending sort asks with the two the
// other way round.
template <typename Key>
bool keyedLess(const std::optional<Key>& x, const std::optional<Key>& y, bool descending, const auto& less) {
    if (!x || !y) return x ? !descending : (y ? descending : false);
    return less(*x, *y);
}

} // namespace

bool ReleaseSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int column = left.column();
    const std::size_t size = keys_.natural ? keys_.names.size() : keys_.numbers.size();
    if (column != keys_.column || size != static_cast<std::size_t>(model_.rowCount())) gatherSortKeys(column);
    const auto a = static_cast<std::size_t>(left.row());
    const auto b = static_cast<std::size_t>(right.row());
    const bool descending = sortOrder() == Qt::DescendingOrder;
    if (keys_.natural)
        return keyedLess(keys_.names[a], keys_.names[b], descending,
                         [](const NameKey& x, const NameKey& y) { return x.compare(y) < 0; });
    return keyedLess(keys_.numbers[a], keys_.numbers[b], descending, std::less<>());
}

void ReleaseSortFilter::sort(int column, Qt::SortOrder order) {
    const std::span<const ReleaseColumn> columns = releaseColumns(model_.view());
    sortKind_.reset();
    if (column >= 0 && column < static_cast<int>(columns.size()))
        sortKind_ = columns[static_cast<std::size_t>(column)].kind;
    QSortFilterProxyModel::sort(sortKind_ ? column : -1, order);
    showSort();
}

void ReleaseSortFilter::showSort() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit sortShown(sortColumn(), sortOrder());
}

QIcon ReleaseSortFilter::sortMark(Qt::SortOrder order) {
    return QIcon(QString::fromUtf8(order == Qt::AscendingOrder ? kSmallestFirstMark : kLargestFirstMark));
}

QVariant ReleaseSortFilter::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DecorationRole && orientation == Qt::Horizontal) {
        if (section != sortColumn() || section < 0) return {};
        return sortMark(sortOrder());
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void ReleaseSortFilter::sortAsChosen() {
    const int column = sortKind_ ? columnOf(model_.view(), *sortKind_) : -1;
    if (column == sortColumn()) return;
    QSortFilterProxyModel::sort(column, sortOrder());
    showSort();
}

} // namespace pianta
