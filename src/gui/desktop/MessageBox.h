#pragma once
// The message box the desktop shows for a program message.

class QMessageBox;
class QWidget;

namespace pianta {

struct Message;

// A box with an OK button over parent, not yet shown. It takes parent's style sheet (the skin) and is
// at least as wide as the window frame needs to show its whole title.
QMessageBox* makeMessageBox(QWidget* parent, const Message& message);

} // namespace pianta
