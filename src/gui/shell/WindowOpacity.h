#pragma once
// Window transparency: while the stored mode is on, the main window and the open preview window are
// drawn at the stored opacity; off, they are opaque; a mode that is neither changes nothing.

#include <QObject>

class QWidget;

namespace pianta {

class PreviewWindow;
class Settings;

class WindowOpacity : public QObject {
    Q_OBJECT

  public:
    // Applies the stored mode now and whenever it or the opacity changes.
    WindowOpacity(Settings& settings, QWidget& main, PreviewWindow& preview, QObject* parent = nullptr);

    // Applies the stored mode to both windows (the preview window only while it is open).
    void apply();

  private:
    Settings& settings_;
    QWidget& main_;
    PreviewWindow& preview_;
};

} // namespace pianta
