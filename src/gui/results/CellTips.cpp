#include "gui/results/CellTips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace pianta {
namespace {

// The margin item views keep between a cell's text and each of its sides.
int textMargin(const QStyle* style, const QWidget* view) {
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// The width text takes when drawn, rounded up: the view lays text out in fractions of a pixel and cuts
// it when it runs even a fraction past its room.
int textWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

const QStyle* styleOf(const QWidget* view) {
    return view ? view->style() : QApplication::style();
}

} // namespace

int cellWidthFor(const QWidget& view, const QString& text) {
    return textWidth(view.font(), text) + 2 * textMargin(view.style(), &view);
}

bool CellTipDelegate::cutsText(const QStyleOptionViewItem& option, const QModelIndex& index,
                               const QWidget* view) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (cell.text.isEmpty()) return false;
    const QStyle* style = styleOf(view);
    const QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // Qt's own rule for eliding, on the room the style leaves the text.
    const qreal room = textArea.width() - 2 * textMargin(style, view);
    return QFontMetricsF(cell.font).elidedText(cell.text, Qt::ElideRight, room) != cell.text;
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
