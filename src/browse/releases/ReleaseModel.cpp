/*
 * Holds one page of releases as a flat Qt table whose columns follow the page's view. setPage
 * replaces the rows in a reset and forms the cells that depend on translation; cell() then gives
 * the shown text, on which sorting and filtering are built as well. Sort keys and filter text are
 * formed on first request and kept in mutable fields of the row, so whatever changes a shown text
 * must also drop them. Marks and new flags sit beside the release and are announced without
 * touching those caches.
 */
#include "browse/releases/ReleaseModel.h"

#include "browse/releases/MarkTips.h"
#include "core/parse/ReleaseCells.h"
#include "core/rows/FilterWords.h"
#include "core/rows/SortKeys.h"

#include <QDateTime>

namespace pianta {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

ReleaseModel::ReleaseModel(QObject* parent) : QAbstractTableModel(parent) {}

// Fills just the strings the current view shows, so view_ and translated_ must be set before the
// call; the other view's strings stay empty, and cell() does not read them.
void ReleaseModel::formTranslatedCells(Row& row) const {
    if (view_ == ReleaseView::WholeName) {
        row.name = text(nameCell(row.release.name, translated_));
    } else {
        row.quality = text(qualityCell(row.release.quality, translated_));
        row.tracks = text(tracksCell(row.release.tracks, translated_));
    }
}

// Forms the keys of the whole row in one go, one per column, from the text cell() returns. It is
// const because keys is mutable; a view or translation change makes the result stale.
void ReleaseModel::formSortKeys(int row) const {
    const std::span<const ReleaseColumn> columns = releaseColumns(view_);
    std::vector<SortKey>& keys = rows_[static_cast<std::size_t>(row)].keys;
    keys.assign(columns.size(), {});
    for (std::size_t column = 0; column < columns.size(); ++column) {
        SortKey& key = keys[column];
        const QString shown = cell(row, static_cast<int>(column));
        switch (sortKindOf(columns[column].kind)) {
        case SortKind::PageOrder:
            // The zero-based row serves as the key, though the cell shows one more: the first row
            // shows 1 and sorts by 0.
            key.number = row;
            break;
        case SortKind::Time:
            key.number = dateNumber(shown.toStdString());
            break;
        case SortKind::Bytes:
            key.number = sizeInBytes(shown.toStdString());
            break;
        case SortKind::Resolution:
            key.number = resolutionRank(shown.toStdString());
            break;
        case SortKind::Natural:
            key.name = names_.key(shown);
            break;
        }
    }
}

// An empty keys vector means "not formed yet". A row or column out of range throws from at(),
// unlike cell(), which answers with an empty text.
const ReleaseModel::SortKey& ReleaseModel::sortKey(int row, int column) const {
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    if (r.keys.empty()) formSortKeys(row);
    return r.keys.at(static_cast<std::size_t>(column));
}

// The reference points into the row, so it holds until setTranslated drops the text or the page is
// replaced.
const QString& ReleaseModel::filterText(int row) const {
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    if (!r.filterText) {
        QStringList cells;
        const std::span<const ReleaseColumn> columns = releaseColumns(view_);
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (shownAtFirst(columns[column])) cells.append(cell(row, static_cast<int>(column)));
        r.filterText = pianta::filterText(cells);
    }
    return *r.filterText;
}

void ReleaseModel::setPage(ListPage page) {
    beginResetModel();
    // Set inside the reset and before the rows are built: the column count depends on it, and so
    // does the choice of cells formTranslatedCells fills.
    view_ = page.view;
    rows_.clear();
    rows_.reserve(page.releases.size());
    for (Release& release : page.releases) {
        // Positional, in the order of Row's fields: a new page starts with no detail links, no
        // marks, not new, and nothing cached. A field added to Row must be placed here too.
        Row row{std::move(release), {}, {}, {}, std::nullopt, {}, false, {}, std::nullopt};
        formTranslatedCells(row);
        rows_.push_back(std::move(row));
    }
    // Advanced before the reset ends, so that slots run by endResetModel already see the new
    // page's stamp.
    generation_.advance();
    endResetModel();
}

void ReleaseModel::clear() {
    beginResetModel();
    rows_.clear();
    generation_.advance();
    endResetModel();
}

void ReleaseModel::setTranslated(bool translated) {
    if (translated == translated_) return;
    translated_ = translated;
    for (Row& row : rows_) {
        formTranslatedCells(row);
        // Both caches were built from the old wording; left in place, sorting and filtering would
        // go on using it.
        row.keys.clear();
        row.filterText.reset();
    }
    // An empty model has no last row, and index() would be asked for row -1.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString ReleaseModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // Column 0 is the page order in both views, counted from 1; the enums below name the columns
    // after it.
    if (column == 0) return QString::number(row + 1);
    if (view_ == ReleaseView::WholeName) {
        switch (static_cast<WholeNameColumn>(column)) {
        case WholeNameColumn::Published:
            return text(r.release.published);
        case WholeNameColumn::Name:
            return r.name;
        case WholeNameColumn::Size:
            return text(r.release.size);
        case WholeNameColumn::Link:
            return text(r.release.link);
        default:
            return {};
        }
    }
    switch (static_cast<SplitColumn>(column)) {
    case SplitColumn::Published:
        return text(r.release.published);
    case SplitColumn::Year:
        return text(r.release.year);
    case SplitColumn::Title:
        return text(r.release.title);
    case SplitColumn::Quality:
        return r.quality;
    case SplitColumn::Tracks:
        return r.tracks;
    case SplitColumn::Size:
        return text(r.release.size);
    case SplitColumn::Link:
        return text(r.release.link);
    default:
        return {};
    }
}

QString ReleaseModel::cell(int row, ColumnKind kind) const {
    const int column = columnOf(view_, kind);
    // A negative column means that the view lacks this kind, for instance a quality column in the
    // whole-name view.
    return column < 0 ? QString() : cell(row, column);
}

QString ReleaseModel::caption(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    return view_ == ReleaseView::WholeName ? rows_[static_cast<std::size_t>(row)].name
                                           : text(rows_[static_cast<std::size_t>(row)].release.title);
}

void ReleaseModel::setDetail(int row, DetailLinks links) {
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<std::size_t>(row)].detail = std::move(links);
}

void ReleaseModel::rowsChanged(int first, int last) {
    // An empty model comes here as first 0, last -1, and emits nothing.
    if (first <= last)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1),
                         {MarkRole, NewRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void ReleaseModel::setMarks(const std::vector<ReleaseMarkTimes>& marks,
                            const std::vector<bool>& newToListing) {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // With three rows and one entry, row 0 takes it while rows 1 and 2 are reset, so marks
        // from an earlier call do not linger.
        rows_[row].marks = row < marks.size() ? marks[row] : ReleaseMarkTimes{};
        rows_[row].isNew = row < newToListing.size() && newToListing[row];
    }
    rowsChanged(0, rowCount() - 1);
}

void ReleaseModel::setMark(int row, MarkKind kind, std::chrono::system_clock::time_point at) {
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<std::size_t>(row)].marks[kind] = at;
    rowsChanged(row, row);
}

// Clears the times alone; isNew keeps its value, as it tells of the listing and not of the user's
// actions.
void ReleaseModel::clearMarks() {
    for (Row& row : rows_)
        row.marks = {};
    rowsChanged(0, rowCount() - 1);
}

int ReleaseModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows; columnCount follows the
    // same rule.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReleaseModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(releaseColumns(view_).size());
}

QVariant ReleaseModel::data(const QModelIndex& index, int role) const {
    // A valid index has no negative row or column, so the upper bounds are enough before the
    // unchecked element accesses below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(releaseColumns(view_)[static_cast<std::size_t>(index.column())].alignment |
                                Qt::AlignVCenter);
    case MarkRole: {
        const std::optional<std::chrono::system_clock::time_point> latest =
            latestMark(rows_[static_cast<std::size_t>(index.row())].marks);
        if (!latest) return {};
        // QDateTime and system_clock both count from the Unix epoch, so the time passes over as
        // plain milliseconds; finer parts are cut off.
        return QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(latest->time_since_epoch()).count());
    }
    case NewRole:
        return rows_[static_cast<std::size_t>(index.row())].isNew;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const QString tip = markTip(rows_[static_cast<std::size_t>(index.row())].marks);
        // An invalid QVariant rather than an empty string tells Qt that the row has no tip.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case SortRole: {
        // Names give their text here, since NameKey does not travel in the variant; a comparison
        // by name order takes its key from sortKey().
        if (sortKindOf(releaseColumns(view_)[static_cast<std::size_t>(index.column())].kind) ==
            SortKind::Natural)
            return cell(index.row(), index.column());
        const SortKey& key = sortKey(index.row(), index.column());
        // A date, size or resolution that could not be read gives an invalid variant, which a sort
        // can tell from a real 0.
        return key.number ? QVariant(static_cast<qlonglong>(*key.number)) : QVariant();
    }
    default:
        return {};
    }
}

QVariant ReleaseModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ReleaseColumn& column = releaseColumns(view_)[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromUtf8(column.header);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(column.alignment | Qt::AlignVCenter);
    // A first click on sizes, times and qualities puts the largest, newest and sharpest first; names
    // and page order go from the start.
    if (role == Qt::InitialSortOrderRole) {
        const SortKind kind = sortKindOf(column.kind);
        const bool largestFirst =
            kind == SortKind::Bytes || kind == SortKind::Time || kind == SortKind::Resolution;
        return static_cast<int>(largestFirst ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    return {};
}

} // namespace pianta
