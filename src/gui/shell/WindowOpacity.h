#pragma once
// Window transparency: while the stored mode is on, the main window and the open preview window are
// drawn at the stored opacity; off, they are opaque; a mode that is neither changes nothing. A window
// system that draws no window translucent is left alone.

#include <QObject>

class QWidget;

namespace pianta {

class PreviewWindow;
class Settings;

class WindowOpacity : public QObject {
    Q_OBJECT

  public:
    // Applies the stored mode now and whenever it or the opacity changes; available: whether the window
    // system can draw translucent windows.
    WindowOpacity(Settings& settings, QWidget& main, PreviewWindow& preview, bool available,
                  QObject* parent = nullptr);

    // Applies the stored mode to both windows (the preview window only while it is open).
    void apply();

  private:
    Settings& settings_;
    QWidget& main_;
    PreviewWindow& preview_;
    const bool available_;
};

} // namespace pianta
