#pragma once
// What every window of the program shares of its look: the fonts and the dark grey behind the lists.

#include "core/config/ListTextColour.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace pianta {

// The dark grey behind the lists, the explanation panel, the cooldown label and the logos.
inline constexpr QColor kDarkGrey(kListBackground.red, kListBackground.green, kListBackground.blue);

// The program's base font: SimSun at 9 points (12 pixels at 96 dpi), or the nearest CJK font the
// system has.
QFont baseFont();
// The lists' font: base (the application's font) a third larger.
QFont listFont(const QFont& base);

// Gives widget a dark grey background of its own.
void fillDark(QWidget* widget);
// Text drawn in colour on widget (labels on the dark panels).
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace pianta
