#pragma once
// The message boxes the desktop shows for a program message or question.

class QMessageBox;
class QWidget;

namespace pianta {

struct Message;

// A box with an OK button over parent, not yet shown. It takes parent's style sheet (the skin) and is
// at least as wide as the window frame needs to show its whole title.
QMessageBox* makeMessageBox(QWidget* parent, const Message& message);
// The same with the buttons "是" and "否" in place of OK; "否" is the default and what Esc answers.
QMessageBox* makeQuestionBox(QWidget* parent, const Message& question);

} // namespace pianta
