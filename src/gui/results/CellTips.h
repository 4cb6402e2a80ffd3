#pragma once
// Tooltips for the cells of a result list: a cell too narrow for its text shows "…" and, under the
// pointer, the whole text. Rows the user has acted on are drawn dimmed, with kMarkText before the cell
// of the column markColumn names, their tooltip saying what was done when; rows new to their listing
// are bold.

#include <QStyledItemDelegate>

#include <functional>

namespace pianta {

// The mark before a marked row's name: "√", which every CJK font has (it is in GB2312), where a check
// mark such as U+2713 is missing from SimSun and the shipped font and would show as a box.
inline constexpr char kMarkText[] = "√ ";

// The room a cell of view needs to show text in full: the text in the view's font and the margins
// the style keeps on either side.
int cellWidthFor(const QWidget& view, const QString& text);

class CellTipDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The column whose cells carry the mark; none when unset.
    void setMarkColumn(std::function<bool(int column)> markColumn) { markColumn_ = std::move(markColumn); }

    // True when the cell at index, drawn with option in view, cuts its text.
    bool cutsText(const QStyleOptionViewItem& option, const QModelIndex& index, const QWidget* view) const;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    std::function<bool(int column)> markColumn_;
};

} // namespace pianta
