#pragma once
// What every window of the program shares of its look: the fonts and the dark grey behind the lists.

#include "core/config/ListTextColour.h"

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace pianta {

// The dark grey behind the lists, the explanation panel, the cooldown label and the logos.
inline constexpr QColor kDarkGrey(kListBackground.red, kListBackground.green, kListBackground.blue);

// The program's base font: SimSun at 9 points (12 pixels at 96 dpi), or the nearest CJK font the
// system has.
QFont baseFont();
// The CJK font the Windows package carries, beside the program.
inline constexpr char kBundledCjkFontFile[] = "fonts/wqy-zenhei.ttc";

// Adds fontFile to the program's fonts when the system has none of the CJK families the base font
// asks for, so that Chinese shows on a system without East Asian fonts. True when one of them is there
// afterwards. Call before baseFont() is applied.
bool ensureCjkFont(const QString& fontFile);
// The lists' font: base (the application's font) a third larger.
QFont listFont(const QFont& base);

// Gives widget a dark grey background of its own.
void fillDark(QWidget* widget);
// Text drawn in colour on widget (labels on the dark panels).
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace pianta
