#include "gui/results/ResultArea.h"

#include "browse/releases/ReleaseModel.h"
#include "gui/ControlNames.h"
#include "gui/results/FilterBox.h"
#include "gui/results/ReleaseSortFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pianta {
namespace {

// The busy mark: the lists' dark grey, half covering them, with the load state in the middle.
constexpr const char* kBusyText = "载入中…";
constexpr const char* kBusySheet =
    "background-color: rgba(40, 40, 40, 170); color: #e0e0e0; font-size: 16px;";
// Room between the filter box and the lists below it.
constexpr QMargins kFilterMargins(0, 0, 0, 3);

} // namespace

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
