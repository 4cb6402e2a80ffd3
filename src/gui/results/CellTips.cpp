#include "gui/results/CellTips.h"

#include "browse/releases/ReleaseModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStringList>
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

// A marked row's text keeps this much of the list's text colour over the list's background: dimmed,
// still readable on the dark list.
constexpr double kMarkedTextOpacity = 0.55;

const QStyle* styleOf(const QWidget* view) {
    return view ? view->style() : QApplication::style();
}

} // namespace

int cellWidthFor(const QWidget& view, const QString& text) {
    return textWidth(view.font(), text) + 2 * textMargin(view.style(), &view);
}

void CellTipDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(ReleaseModel::NewRole).toBool()) option->font.setBold(true);
    if (!index.data(ReleaseModel::MarkRole).isValid()) return;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor dimmed = option->palette.color(group, QPalette::Text);
        dimmed.setAlphaF(static_cast<float>(kMarkedTextOpacity));
        option->palette.setColor(group, QPalette::Text, dimmed);
    }
    if (markColumn_ && markColumn_(index.column())) option->text.prepend(QString::fromUtf8(kMarkText));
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
    // The whole text of a cut cell, then what the user did with the row's release.
    QStringList tip;
    if (cutsText(option, index, view)) tip << index.data(Qt::DisplayRole).toString();
    if (const QString marks = index.data(Qt::ToolTipRole).toString(); !marks.isEmpty()) tip << marks;
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip.join(QLatin1Char('\n')), view->viewport(), option.rect);
    return true;
}

} // namespace pianta
