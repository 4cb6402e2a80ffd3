#pragma once
// The two result lists on one spot of the main window, showing the one release model's rows through one
// filter and sort: "超级列表框_默认" for the split view, "超级列表框_普通" for whole names. Only the list
// of the display mode shows, and neither while the settings page covers them. While a list loads, the
// lists are covered by a busy mark and take no clicks. The filter box lies above them.

#include "core/release/ReleaseView.h"
#include "gui/results/ReleaseList.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace pianta {

class FilterBox;
class ReleaseModel;
class ReleaseSortFilter;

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
