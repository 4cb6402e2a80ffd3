#pragma once
// The program's own icons and small images, drawn at start so that no image file is needed.

#include <QIcon>
#include <QPixmap>

namespace pianta {

QIcon ProgramIcon();          // window, tray: a film frame with a play mark
QPixmap HelpIcon();           // 32 x 32, the hint buttons
QPixmap CloseImage(bool hot); // 16 x 16, the two states of the close buttons
QPixmap SearchImage();        // 16 x 16, the search button
QPixmap SettingsImage();      // 18 x 18, the settings button: a gear

} // namespace pianta
