/*
 * A line edit that claims a bare Esc in two steps while it holds text: event() takes the key ahead
 * of the shortcuts, and keyPressEvent() then clears the box. When the box is empty, both hand the
 * key on to QLineEdit.
 */
#include "gui/results/FilterBox.h"

#include "gui/ControlNames.h"

#include <QKeyEvent>

namespace pianta {
namespace {

constexpr const char* kName = "筛选";
constexpr const char* kHint = "筛选（Ctrl+F）：全部词都要有，-词 排除，\"词组\"";

bool isBareEscape(const QKeyEvent& key) {
    return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier;
}

} // namespace

FilterBox::FilterBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QString::fromUtf8(names::kFilterBox));
    setAccessibleName(QString::fromUtf8(kName));
    setPlaceholderText(QString::fromUtf8(kHint));
    setToolTip(QString::fromUtf8(kHint));
    setClearButtonEnabled(true);
}

bool FilterBox::event(QEvent* event) {
    // Esc empties a box that holds text before any shortcut of the window sees it.
    if (event->type() == QEvent::ShortcutOverride && !text().isEmpty() &&
        isBareEscape(*static_cast<QKeyEvent*>(event))) {
        // Accepting claims the key from the shortcuts; Qt then delivers it as an ordinary key
        // press, which does the clearing.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void FilterBox::keyPressEvent(QKeyEvent* event) {
    if (isBareEscape(*event) && !text().isEmpty()) {
        clear();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace pianta
