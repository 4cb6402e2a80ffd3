#pragma once
// Writing the releases of the page on show into the result lists, and reading the lists back.

#include "app/ProgramContext.h"

#include <QString>

class QTreeWidget;

namespace pianta {

// Rebuilds the list of the current display mode from the page already held (PageHtml); with a display
// mode that is neither "1" nor "2" nothing is rebuilt. Asked for while a load runs (the translation
// box ticked mid-write), the rebuild runs right after that load.
void WriteShownList(ProgramContext& program);

// The list writer of a list load: the default list when DisplayMode is "1", then the normal list when
// it is "2". Each list is emptied first and filled one row at a time: the translation box is read
// for every row and pending events are processed after it, so a long page fills visibly and the
// window stays usable. Sets RowCountText. The caller holds the load guard. False when the program
// began to end during the write (the rest of the caller's work is then skipped).
bool WriteListRows(ProgramContext& program);

// The default list's rows; returns false when the program began to end during the write.
bool WriteDefaultRows(ProgramContext& program);
// The normal list's rows; returns false when the program began to end during the write.
bool WriteNormalRows(ProgramContext& program);

// The text of a cell of the list's current row; "" when no row is current or the cell is empty.
QString CurrentRowCell(const QTreeWidget* list, int column);

} // namespace pianta
