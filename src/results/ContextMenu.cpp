#include "results/ContextMenu.h"

#include "results/DetailFetch.h"
#include "results/ResultLists.h"

#include <QCursor>
#include <QTreeWidget>

namespace pianta {
namespace {

// The year in the default list, the release name in the normal list.
constexpr int kRowCheckColumn = 2;

} // namespace

void RowRightClicked(ProgramContext& program, QTreeWidget* list, const QPoint& pos) {
    QTreeWidgetItem* row = list->itemAt(pos);
    if (!row) return;
    list->setCurrentItem(row);
    ShowContextMenu(program, list);
}

void ShowContextMenu(ProgramContext& program, QTreeWidget* list) {
    const MainControls& ui = program.ui;
    // The first two tests do not look at the row; the search text counts untrimmed.
    const bool wanted = ui.组合框_分类->currentIndex() != -1 || !ui.编辑框_搜索->text().isEmpty() ||
                        !CurrentRowCell(list, kRowCheckColumn).isEmpty();
    if (!wanted) return;
    if (FetchDetail(program) != DetailFetchEnd::Done) return;
    // popup, not exec: the menu's entries run their handlers, and nothing waits here for a choice.
    ui.菜单->popup(QCursor::pos());
}

} // namespace pianta
