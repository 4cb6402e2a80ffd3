#pragma once
// The rows the result lists show: the release model's rows that the filter box's words keep, in the
// order of the column the user sorted by. Sorting compares the keys the model keeps for each cell
// (times, bytes, resolutions, names, page order for "序"), cells without one last either way, and the
// filter looks in the text the model keeps for each row: nothing of either is kept here, so a mark on a
// row costs no sort or filter anything; the sort is
// kept by what its column holds, so that a page of the other view sorts by the same kind of column, or in
// page order when it has none and by that column again when a page of the first view comes back.

#include "browse/releases/ReleaseColumns.h"
#include "core/rows/FilterWords.h"

#include <QIcon>
#include <QSortFilterProxyModel>

#include <optional>
#include <vector>

namespace pianta {

class ReleaseModel;

class ReleaseSortFilter : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit ReleaseSortFilter(ReleaseModel& model, QObject* parent = nullptr);

    ReleaseModel& releases() const { return model_; }
    // The filter box's text as typed; the rows shown follow at once.
    void setFilterText(const QString& typed);
    bool filtering() const { return !words_.isEmpty(); }
    // The release model's row of a shown row; -1 for none.
    int sourceRow(const QModelIndex& shown) const;

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The sorted column's header carries an arrow: up for smallest first, down for largest first.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    static QIcon sortMark(Qt::SortOrder order);

  signals:
    // The column the rows are sorted by now (-1: page order), for the lists' headers.
    void sortShown(int column, Qt::SortOrder order);
    // How many rows show, or of how many, may have changed.
    void countChanged();

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    void sortAsChosen();
    void showSort();

    ReleaseModel& model_;
    FilterWords words_;
    std::optional<ColumnKind> sortKind_; // none: page order
};

} // namespace pianta
