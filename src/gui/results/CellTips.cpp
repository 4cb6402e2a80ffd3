#include "gui/results/CellTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace pianta {
namespace {

// The margin item views keep between a cell's text and each of its sides.
int textMargin(const QStyle* style, const QWidget* view) {
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

const QStyle* styleOf(const QWidget* view) {
    return view ? view->style() : QApplication::style();
}

} // namespace

int cellWidthFor(const QWidget& view, const QString& text) {
    return view.fontMetrics().horizontalAdvance(text) + 2 * textMargin(view.style(), &view);
}

bool CellTipDelegate::cutsText(const QStyleOptionViewItem& option, const QModelIndex& index,
                               const QWidget* view) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (cell.text.isEmpty()) return false;
    const QStyle* style = styleOf(view);
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    return cell.fontMetrics.horizontalAdvance(cell.text) > textArea.width() - 2 * textMargin(style, view);
}

bool CellTipDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (cutsText(option, index, view))
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                           option.rect);
    else
        QToolTip::hideText();
    return true;
}

} // namespace pianta
