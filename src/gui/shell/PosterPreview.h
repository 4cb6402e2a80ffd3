#pragma once
// The poster preview, made and wired here only: a click on a row with the preview on, Space on a row or
// the main action 预览 loads the row's detail page, opens the preview window under its caption, marks the
// row previewed and shows its poster (why not, in the status bar, when there is none); Space again, a
// category chosen or the preview turned off closes it; it follows the main window.

#include <QObject>

namespace pianta {

class BrowseController;
class MainWindow;
class PosterLoader;
class PreviewWindow;
class ReleaseMarking;
class ReleaseModel;
class RowActions;
class Settings;
class WindowOpacity;

class PosterPreview : public QObject {
    Q_OBJECT

  public:
    // placesWindows: whether the window system lets the preview lie beside the main window (else it is
    // the window's panel).
    PosterPreview(PreviewWindow& preview, MainWindow& window, RowActions& rowActions, PosterLoader& posters,
                  ReleaseModel& model, ReleaseMarking& marking, const BrowseController& controller,
                  WindowOpacity& opacity, Settings& settings, bool placesWindows);

    // Shows the row's poster.
    void show(int row);
    // Puts the preview beside the main window again.
    void place();

  private:
    PreviewWindow& preview_;
    MainWindow& window_;
    RowActions& rowActions_;
    PosterLoader& posters_;
    ReleaseModel& model_;
    ReleaseMarking& marking_;
    WindowOpacity& opacity_;
    Settings& settings_;
    bool placesWindows_;
};

} // namespace pianta
