/*
 * Holds one page of releases as a flat table and turns them into the text Qt views ask for. Texts
 * that depend on the translation flag are formed ahead and stored per row; the other fields are
 * converted each time a cell is read. The current view decides which columns exist and what each
 * holds, so it has to be set before any row's texts are formed.
 */
#include "gui/results/ReleaseModel.h"

#include "core/parse/ReleaseCells.h"
#include "gui/results/ReleaseColumns.h"

namespace pianta {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

ReleaseModel::ReleaseModel(QObject* parent) : QAbstractTableModel(parent) {}

// Fills just the texts the current view shows and leaves the others as they were. Both setPage and
// setTranslated come through here, so a page loaded after the flag was set starts out in the right
// form.
void ReleaseModel::formTranslatedCells(Row& row) const {
    if (view_ == ReleaseView::WholeName) {
        row.name = text(nameCell(row.release.name, translated_));
    } else {
        row.quality = text(qualityCell(row.release.quality, translated_));
        row.tracks = text(tracksCell(row.release.tracks, translated_));
    }
}

void ReleaseModel::setPage(ListPage page) {
    beginResetModel();
    // Must come before the loop, as formTranslatedCells picks the texts to form by view_.
    view_ = page.view;
    rows_.clear();
    rows_.reserve(page.releases.size());
    for (Release& release : page.releases) {
        Row row{std::move(release), {}, {}, {}, std::nullopt};
        formTranslatedCells(row);
        rows_.push_back(std::move(row));
    }
    // Raised by setPage and clear, not by setTranslated or setDetail, and before endResetModel, so
    // whoever handles modelReset sees the new value.
    ++generation_;
    endResetModel();
}

void ReleaseModel::clear() {
    beginResetModel();
    rows_.clear();
    ++generation_;
    endResetModel();
}

void ReleaseModel::setTranslated(bool translated) {
    if (translated == translated_) return;
    translated_ = translated;
    for (Row& row : rows_)
        formTranslatedCells(row);
    // With no rows the last index would be at row -1, so an empty model signals nothing.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QString ReleaseModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    // Column 0 is the row's place in the page counted from 1, in both views: row 0 gives "1". It
    // is the model's row, so a number stays with its release when a proxy reorders the rows.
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

QString ReleaseModel::caption(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    // The whole name follows the translation flag, while the title is given as it was loaded.
    return view_ == ReleaseView::WholeName ? rows_[static_cast<std::size_t>(row)].name
                                            : text(rows_[static_cast<std::size_t>(row)].release.title);
}

// A row out of range is ignored. No dataChanged goes out, since cell() reads nothing from detail.
void ReleaseModel::setDetail(int row, DetailLinks links) {
    if (row < 0 || row >= rowCount()) return;
    rows_[static_cast<std::size_t>(row)].detail = std::move(links);
}

int ReleaseModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReleaseModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(releaseColumns(view_).size());
}

QVariant ReleaseModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return static_cast<int>(releaseColumns(view_)[static_cast<std::size_t>(index.column())].alignment |
                                Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ReleaseModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ReleaseColumn& column = releaseColumns(view_)[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromUtf8(column.header);
    if (role == Qt::TextAlignmentRole) return static_cast<int>(column.alignment | Qt::AlignVCenter);
    return {};
}

} // namespace pianta
