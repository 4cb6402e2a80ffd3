#pragma once
// The program's own icons and small images, drawn at start so that no image file is needed.

#include <QIcon>
#include <QPixmap>

namespace pianta {

QIcon programIcon();          // window, tray: a film frame with a play mark
QPixmap helpIcon();           // 32 x 32, the hint buttons
QPixmap closeImage(bool hot); // 16 x 16, the two states of the close buttons
QIcon closeIcon();            // the close buttons: closeImage, hot under the pointer
QPixmap searchImage();        // 16 x 16, the search button
QPixmap settingsImage();      // 18 x 18, the settings button: a gear

} // namespace pianta
