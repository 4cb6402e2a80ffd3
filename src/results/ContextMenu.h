#pragma once
// The result lists' context menu.

#include "app/ProgramContext.h"

class QPoint;
class QTreeWidget;

namespace pianta {

// A right click at pos (in the list's viewport) on a row: the row becomes the current row, then
// ShowContextMenu. A click beside every row does nothing.
void RowRightClicked(ProgramContext& program, QTreeWidget* list, const QPoint& pos);

// When a category is selected, or the search box holds any text, or column 2 of the list's current
// row is not empty: fetches the current row's detail page, then pops up the menu 菜单 at the pointer
// (without waiting for a choice; its entries run their own handlers). Otherwise nothing. No menu when
// the fetch was refused or the program is ending.
void ShowContextMenu(ProgramContext& program, QTreeWidget* list);

} // namespace pianta
