#pragma once
// The releases of the page on show: one table model for both lists. Its columns are those of the
// page's view (split: year, title, quality, tracks; whole name), its tags translated or not as one
// flag of the model says, and it keeps each release's detail links once its detail page has come.
// Each cell also carries what it sorts by (SortRole): its page order, time, bytes or resolution, or for a
// name its text (sortKey gives the key names sort by); each row the text the filter looks in.
// Each row also carries what the user did with its release (MarkRole: the time of the latest mark; the
// tooltip says which and when) and whether its listing shows it for the first time (NewRole). How the
// lists draw them (dimmed, bold) is theirs.

#include "browse/releases/ReleaseColumns.h"
#include "core/async/Generation.h"
#include "core/parse/DetailLinks.h"
#include "core/parse/ListParsers.h"
#include "core/rows/NameOrder.h"
#include "core/store/ReleaseMarks.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pianta {

class ReleaseModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Role {
        SortRole = Qt::UserRole,
        MarkRole, // QDateTime of the row's latest mark; none when unmarked
        NewRole,  // bool: new to its listing (never shown in it before)
    };
    // What a cell sorts by: a number (page order, time, bytes, resolution), or for names a key in the
    // order of NameOrder. A cell whose number cannot be read, and an empty name, have none.
    struct SortKey {
        std::optional<std::int64_t> number;
        std::optional<NameKey> name;
    };

    explicit ReleaseModel(QObject* parent = nullptr);

    // The rows of a page, replacing the rows before them in one reset.
    void setPage(ListPage page);
    void clear();
    ReleaseView view() const { return view_; }

    // Whether quality, tracks and whole names show in Chinese; a change rewrites them at once.
    bool translated() const { return translated_; }
    void setTranslated(bool translated);

    const Release& release(int row) const { return rows_.at(static_cast<std::size_t>(row)).release; }
    // The text a cell shows.
    QString cell(int row, int column) const;
    // The text the row shows in the column holding kind; empty when the view has no such column.
    QString cell(int row, ColumnKind kind) const;
    // Made when a sort first asks: a page nobody sorts costs none. Kept until the shown text changes.
    const SortKey& sortKey(int row, int column) const;
    // What the filter looks in: the columns the lists show at first, as they show them (not the time,
    // shown on request, nor the link); made when a filter first asks, kept until the shown text changes.
    const QString& filterText(int row) const;
    // The preview window's caption for a row: its title, or its name as shown.
    QString caption(int row) const;
    // The links of a row's detail page, once it has come (empty links when it failed).
    void setDetail(int row, DetailLinks links);
    const std::optional<DetailLinks>& detail(int row) const {
        return rows_.at(static_cast<std::size_t>(row)).detail;
    }
    // What the user did with each row's release, and whether it is new to its listing: one entry a row
    // (fewer leave the rest unmarked and not new).
    void setMarks(const std::vector<ReleaseMarkTimes>& marks, const std::vector<bool>& newToListing);
    // Records a mark on one row, as it shows at once.
    void setMark(int row, MarkKind kind, std::chrono::system_clock::time_point at);
    void clearMarks();
    const ReleaseMarkTimes& marks(int row) const { return rows_.at(static_cast<std::size_t>(row)).marks; }
    bool isNew(int row) const { return rows_.at(static_cast<std::size_t>(row)).isNew; }
    // Advanced by every reset, so that an answer for a row of an earlier page is recognised as such.
    const Generation& generation() const { return generation_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    struct Row {
        Release release;
        QString quality; // split: as shown
        QString tracks;  // split: as shown
        QString name;    // whole name: as shown
        std::optional<DetailLinks> detail;
        ReleaseMarkTimes marks;
        bool isNew = false;
        mutable std::vector<SortKey> keys;         // one a column, once asked for
        mutable std::optional<QString> filterText; // once asked for
    };
    void formTranslatedCells(Row& row) const;
    void formSortKeys(int row) const;
    void rowsChanged(int first, int last);

    NameOrder names_;
    ReleaseView view_ = ReleaseView::Split;
    bool translated_ = true;
    std::vector<Row> rows_;
    Generation generation_;
};

} // namespace pianta
