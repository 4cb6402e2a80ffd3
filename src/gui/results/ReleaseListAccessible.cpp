/*
 * Installs a factory that answers for release lists with a table interface, whose headings and
 * cells are made one at a time when asked for. Qt's accessibility cache owns each part made; the
 * table keeps its id under its child number, so a later request finds the same object. The parts
 * hold no text or state: they keep the list and a place in it, and read model, header and
 * selection at each call. The child numbering is shared by child(), cellAt() and indexOfChild(),
 * which must change together. A model change, or the end of the table, drops the parts.
 */
#include "gui/results/ReleaseListAccessible.h"

#include "gui/results/ResultArea.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>

#include <map>

namespace pianta {
namespace {

// Goes through Qt's cache, so the parts get the list's one registered table and not a new one.
// Null once the list is gone.
QAccessibleInterface* tableOf(QTreeView* view) {
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

// The handle is null until the top-level widget has a native window, so callers must accept null
// even for a living list.
QWindow* windowOf(QTreeView* view) {
    return view && view->window() ? view->window()->windowHandle() : nullptr;
}

// What every cell and heading shares: a place in one list, answered while the list lives.
class ListPart : public QAccessibleInterface {
  public:
    explicit ListPart(QTreeView* view) : view_(view) {}
    // A part is no QObject of its own, so Qt can't find it by object; it is registered by id in
    // ListTable::child().
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return windowOf(view_); }
    QAccessibleInterface* parent() const override { return tableOf(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

  protected:
    // Becomes null by itself when the list is destroyed. A screen reader may hold a part longer
    // than that, and then gets an invalid part instead of a dangling pointer.
    QPointer<QTreeView> view_;
};

class Heading : public ListPart {
  public:
    Heading(QTreeView* view, int column) : ListPart(view), column_(column) {}
    int column() const { return column_; }

    // Checked at each call, since the model may be replaced or lose columns after the heading was
    // made.
    bool isValid() const override {
        return view_ && view_->model() && column_ < view_->model()->columnCount();
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return view_->model()->headerData(column_, Qt::Horizontal).toString();
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QHeaderView* header = view_->header();
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        // The section's position already takes horizontal scrolling into account, so only the
        // header's own origin on the screen is added.
        return {origin.x() + header->sectionViewportPosition(column_), origin.y(),
                header->sectionSize(column_), header->height()};
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A heading counts as hidden when its column is, or when the whole header is; the column
        // test is what tells a width 0 column that the list hides from one on show.
        state.invisible = view_->header()->isHidden() || view_->isColumnHidden(column_);
        state.disabled = !view_->isEnabled();
        return state;
    }

  private:
    int column_;
};

class Cell : public ListPart, public QAccessibleTableCellInterface {
  public:
    Cell(QTreeView* view, int row, int column) : ListPart(view), row_(row), column_(column) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the table cell interface is the second base, so its address differs
        // from this, and the void pointer returned must hold the address of that base.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }
    bool isValid() const override { return index().isValid(); }
    QString text(QAccessible::Text t) const override {
        const QModelIndex at = index();
        if (!at.isValid()) return {};
        if (t == QAccessible::Name) {
            // A text the model gives for speaking wins over the one drawn; an empty one falls back
            // to the display text.
            const QString spoken = at.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? at.data().toString() : spoken;
        }
        if (t == QAccessible::Description) return at.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    QRect rect() const override {
        const QModelIndex at = index();
        if (!at.isValid()) return {};
        const QRect shown = view_->visualRect(at);
        // visualRect() is in viewport coordinates, which start below the header, so the viewport
        // and not the list maps it to the screen.
        return {view_->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QModelIndex at = index();
        if (!at.isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = view_->hasFocus() && view_->currentIndex() == at;
        const QRect shown = view_->visualRect(at);
        // A cell scrolled out of the viewport is reported invisible too, though its column is
        // showing; it is still a valid child and can be selected.
        state.invisible = view_->isColumnHidden(column_) || !view_->viewport()->rect().intersects(shown);
        state.disabled = !view_->isEnabled();
        return state;
    }

    bool isSelected() const override {
        const QModelIndex at = index();
        return at.isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(at);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* list = tableOf(view_);
        // Children 0 to columnCount() - 1 of the table are the headings, so the column's number is
        // also its heading's child number.
        QAccessibleInterface* heading = list ? list->child(column_) : nullptr;
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return tableOf(view_); }

  private:
    // Looked up anew at each call and not stored, because a model index is not to be kept across
    // model changes. A cell thus stands for a place: after a re-sort it speaks for whatever
    // release is now there.
    QModelIndex index() const {
        return view_ && view_->model() ? view_->model()->index(row_, column_) : QModelIndex();
    }
    int row_;
    int column_;
};

// The list itself as a table. Its parts are built on demand, so a long list costs nothing until a
// client walks it.
class ListTable : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit ListTable(QTreeView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~ListTable() override { forgetParts(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The headings come first, then the cells row by row, every column counted, hidden or not.
    int childCount() const override { return (rowCount() + 1) * columnCount(); }
    // Turns a child number into a part, the reverse of indexOfChild(). With 8 columns, 0 to 7 are
    // headings, and 19 gives row 19 / 8 - 1 = 1 and column 19 % 8 = 3. Numbers out of range and a
    // model without columns give null, which also keeps the division from meeting zero.
    QAccessibleInterface* child(int at) const override {
        const int columns = columnCount();
        if (at < 0 || columns == 0 || at >= childCount()) return nullptr;
        // An id may outlive its part, as Qt can delete the interface on its own; only an id that
        // still resolves is reused, otherwise the part is made again and its id replaced.
        if (const auto known = parts_.find(at); known != parts_.end())
            if (QAccessibleInterface* part = QAccessible::accessibleInterface(known->second)) return part;
        QAccessibleInterface* part = at < columns
                                         ? static_cast<QAccessibleInterface*>(new Heading(view(), at))
                                         : new Cell(view(), at / columns - 1, at % columns);
        // Registering hands the part to Qt's cache, which owns it from here on; it must be deleted
        // through the cache, as forgetParts() does.
        parts_[at] = QAccessible::registerAccessibleInterface(part);
        return part;
    }
    // Part types are told apart at run time. The cell at row 1, column 3 of 8 columns gives (1 +
    // 1) * 8 + 3 = 19, the number child() takes apart.
    int indexOfChild(const QAccessibleInterface* part) const override {
        if (const auto* heading = dynamic_cast<const Heading*>(part)) return heading->column();
        if (const auto* cell = dynamic_cast<const Cell*>(part))
            return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QTreeView* list = view();
        const QPoint global(x, y);
        // The header is tried before the rows. A point past its last section gives the logical
        // index -1, which child() answers with null.
        const QPoint inHeader = list->header()->viewport()->mapFromGlobal(global);
        if (list->header()->isVisible() && list->header()->viewport()->rect().contains(inHeader))
            return child(list->header()->logicalIndexAt(inHeader));
        const QModelIndex at = list->indexAt(list->viewport()->mapFromGlobal(global));
        return at.isValid() ? cellAt(at.row(), at.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // The column must be checked before the number is built: with 8 columns, row 0 and column
        // 8 would give 16, which is row 1, column 0.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return child((row + 1) * columnCount() + column);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& at : selectedIndexes())
            if (QAccessibleInterface* cell = cellAt(at.row(), at.column())) cells.append(cell);
        return cells;
    }
    QString columnDescription(int column) const override {
        return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return view()->model() ? view()->model()->columnCount() : 0; }
    // Counts the rows directly under the model's root; the list is treated as flat.
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        if (QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& at : selection->selectedColumns())
                columns.append(at.column());
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (QItemSelectionModel* selection = view()->selectionModel())
            for (const QModelIndex& at : selection->selectedRows())
                rows.append(at.row());
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel() && view()->selectionModel()->isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, QModelIndex());
    }
    // The lists select whole rows.
    bool selectRow(int row) override { return selectRows(row, QItemSelectionModel::Select); }
    bool unselectRow(int row) override { return selectRows(row, QItemSelectionModel::Deselect); }
    // Selection goes by rows, so a column can be neither selected nor unselected on its own; false
    // tells the client that nothing changed.
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Rows and columns came or went: the parts are made anew when next asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override { forgetParts(); }

  private:
    // The cast is sound because the constructor takes nothing but a QTreeView.
    QTreeView* view() const { return static_cast<QTreeView*>(widget()); }
    QModelIndexList selectedIndexes() const {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }
    bool selectRows(int row, QItemSelectionModel::SelectionFlags how) {
        if (!view()->selectionModel() || row < 0 || row >= rowCount()) return false;
        // Column 0 stands for the row and the Rows flag widens it to all columns. No Clear flag is
        // passed, so rows already selected stay so.
        view()->selectionModel()->select(view()->model()->index(row, 0), how | QItemSelectionModel::Rows);
        return true;
    }
    // Deletes the parts that still exist and empties the map. Pointers handed out earlier are dead
    // after this, so nothing here may keep one across a model change.
    void forgetParts() {
        for (const auto& [at, id] : parts_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        parts_.clear();
    }

    // Child number to the id of its part. Mutable because child() is const yet fills it on demand.
    // The numbers depend on the column count, so entries must not survive a change of columns.
    mutable std::map<int, QAccessible::Id> parts_;
};

QAccessibleInterface* makeListTable(const QString& className, QObject* object) {
    // Asked once for each class a widget is, the most derived first.
    if (className != QLatin1String(ReleaseList::staticMetaObject.className())) return nullptr;
    // The class name alone proves nothing about the object, which may be null; the cast does, and
    // null lets Qt go on to other factories.
    auto* list = qobject_cast<ReleaseList*>(object);
    return list ? new ListTable(list) : nullptr;
}

} // namespace

void useReleaseListAccessible() {
    // The static's initialiser runs once, so later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&makeListTable);
        return true;
    }();
    (void)installed;
}

} // namespace pianta
