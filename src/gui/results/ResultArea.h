#pragma once
// The two result lists on one spot of the main window, showing the one release model's rows through one
// filter and sort: "超级列表框_默认" for the split view, "超级列表框_普通" for whole names. Only the list
// of the display mode shows, and neither while the settings page covers them. While a list loads, the
// lists are covered by a busy mark and take no clicks. The filter box lies above them.

#include "browse/releases/ReleaseColumns.h"
#include "core/release/ReleaseView.h"

#include <QTreeView>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QMenu;

namespace pianta {

class FilterBox;
class ReleaseModel;
class ReleaseSortFilter;

// One result list: the rows the filter keeps in the order chosen by a click on a header; a left click
// and a right click on a row reported by the release model's row. Several rows can be selected (Ctrl
// and Shift with a click or the arrows, Ctrl+A); a right click on one of them, and Ctrl+C, are for all.
// Columns the user sizes by hand keep their width, and a right click on the headers hides or shows
// columns, for each view apart.
class ReleaseList : public QTreeView {
    Q_OBJECT

  public:
    ReleaseList(ReleaseSortFilter& rows, QWidget* parent);

    // The release model's rows of the rows selected, in the order they show.
    std::vector<int> selectedRows() const;
    // What the user chose for view's columns (see fittedColumnWidths); empty: nothing.
    const std::vector<int>& columnChoices(ReleaseView view) const { return chosen_[viewIndex(view)]; }
    void setColumnChoices(ReleaseView view, std::vector<int> chosen);

  signals:
    // The user sized, hid or showed a column.
    void columnsChosen();
    void rowClicked(int row);
    // The row under a right click, made the current row first, or the current row for the Menu key and
    // Shift+F10; at: where the menu goes on the screen (the pointer, or under the current row).
    void rowMenuRequested(int row, QPoint at);
    // Enter or a double-click on a row.
    void rowActivated(int row);
    // Space on the current row.
    void posterToggleRequested(int row);
    // A right click (or the keys) on one of several rows selected: the selected rows, in the order they
    // show.
    void selectionMenuRequested(const std::vector<int>& rows, QPoint at);
    // Ctrl+C: the selected rows, in the order they show.
    void copyRequested(const std::vector<int>& rows);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The columns of the model's view, as wide as the list's font needs; the names take what the list
    // has beyond that.
    void applyColumns();
    // How wide the list's font draws a cell's text, and a heading with the sort mark beside it.
    CellWidth cellWidth() const;
    CellWidth headingWidth() const;
    void columnResized(int column, int width);
    void showColumnMenu(const QPoint& at);
    void openMenuAtCurrentRow();
    void openMenuFor(const QModelIndex& index, QPoint at);
    static std::size_t viewIndex(ReleaseView view) { return view == ReleaseView::Split ? 0 : 1; }

    ReleaseSortFilter& rows_;
    ReleaseModel& model_;
    QMenu* columnMenu_ = nullptr;
    std::array<std::vector<int>, 2> chosen_;
    bool applying_ = false; // the widths being set are the list's, not the user's
};

class ResultArea : public QWidget {
    Q_OBJECT

  public:
    ResultArea(ReleaseModel& model, QWidget* parent);

    ReleaseSortFilter& rows() const { return *rows_; }
    FilterBox& filterBox() const { return *filterBox_; }
    // Puts the keyboard in the filter box, its text selected.
    void focusFilter();

    // Shows the list of view (and hides the other), or none.
    void showList(ReleaseView view);
    void hideLists();
    // The list the display mode shows (also while both are hidden).
    ReleaseView shownView() const { return shownView_; }
    ReleaseList* list(ReleaseView view) const {
        return view == ReleaseView::Split ? splitList_ : wholeNameList_;
    }

    void setListsEnabled(bool enabled);
    // Covers the lists while a list loads.
    void setBusy(bool busy);
    // The text colour of both lists, on the rows shown now and on rows to come.
    void setTextColour(const QColor& colour);

  signals:
    void rowClicked(int row);
    void rowMenuRequested(int row, QPoint at);
    void rowActivated(int row);
    void posterToggleRequested(int row);
    void selectionMenuRequested(const std::vector<int>& rows, QPoint at);
    void copyRequested(const std::vector<int>& rows);

  private:
    ReleaseSortFilter* rows_ = nullptr;
    FilterBox* filterBox_ = nullptr;
    QWidget* filterRow_ = nullptr;
    ReleaseList* splitList_ = nullptr;
    ReleaseList* wholeNameList_ = nullptr;
    QLabel* busyMark_ = nullptr;
    ReleaseView shownView_ = ReleaseView::Split;
    bool busy_ = false;
};

} // namespace pianta
