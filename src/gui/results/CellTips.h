#pragma once
// Tooltips for the cells of a result list: a cell too narrow for its text shows "…" and, under the
// pointer, the whole text.

#include <QStyledItemDelegate>

namespace pianta {

// The room a cell of view needs to show text in full: the text in the view's font and the margins
// the style keeps on either side.
int cellWidthFor(const QWidget& view, const QString& text);

class CellTipDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // True when the cell at index, drawn with option in view, cuts its text.
    bool cutsText(const QStyleOptionViewItem& option, const QModelIndex& index, const QWidget* view) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace pianta
