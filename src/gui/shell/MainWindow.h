#pragma once
// The main window: the status bar and the main group box holding the result lists, the settings page,
// the start-up explanation panel and the navigation panel. It runs the start-up (the explanation's
// countdown, then the first-run or the ready state), opens and closes the settings page, shows the
// list of the display mode, and loads a row's detail page for the context menu or whoever asks.

#include "gui/browse/ReleaseLoader.h"

#include <QElapsedTimer>
#include <QWidget>

#include "core/config/SettingRules.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QHBoxLayout;

namespace pianta {

class BrowseController;
class Clock;
class BulkLinks;
class Desktop;
class ExplanationPanel;
class NavigationPanel;
class PreviewWindow;
class ReleaseMenu;
class ReleaseModel;
class ResultArea;
class Settings;
class SettingsPage;
class StatusBar;

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // The client area at first; with a usual frame the window measures 840 x 458. It can be resized.
    static constexpr QSize kClientSize{836, 428};
    // Where the frame's top left corner is at first (inside the screen's available area).
    static constexpr QPoint kInitialPosition{50, 50};

    MainWindow(BrowseController& controller, ReleaseLoader& loader, ReleaseModel& model, Settings& settings,
               Desktop& desktop, const SiteAddresses& site, Clock& clock, std::chrono::milliseconds step);

    // Starts the explanation panel's countdown.
    void startExplanation();
    // Lays poster (a panel, not a window) out beside the lists, where it covers nothing.
    void holdPoster(PreviewWindow& poster);

    ResultArea& results() { return *results_; }
    SettingsPage& settingsPage() { return *settingsPage_; }
    NavigationPanel& navigation() { return *navigation_; }
    StatusBar& statusBar() { return *statusBar_; }
    ReleaseMenu& releaseMenu() { return *menu_; }
    BulkLinks& bulkLinks() { return *bulk_; }

    // What a row's detail page gave, for the row it was asked for while the page is still on show.
    using RowDetailAnswer = std::function<void(int row, const ReleaseLoader::Detail& detail)>;
    // Loads a row's detail page, the load's state in the status bar, its links into the model, then
    // answers. A newer request replaces one that has not been answered.
    void loadRowDetail(int row, RowDetailAnswer answer);

  signals:
    void moved();     // the window's position or size changed
    void minimised(); // the window was minimised
    void closing();   // the window is about to go away
    // The start-up explanation has closed on a program ready to browse (not on a first run).
    void browsingReady();
    // The main action 预览 asks for a row's poster.
    void previewRequested(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void connectParts();
    // The explanation panel's countdown ended or the user closed it, whichever came first.
    void explanationEnded();
    void enterFirstRun();
    void openSettingsPage();
    void settingsPageClosed();
    void showListOfDisplayMode();
    void rowMenuRequested(int row, QPoint at);
    void selectionMenuRequested(const std::vector<int>& rows, QPoint at);
    // The copies of several rows' links: their progress and outcome in the status bar, Esc to cancel.
    void connectBulkLinks();
    // Enter or a double-click on a row: the action chosen in the settings.
    void runMainAction(int row);

    BrowseController& controller_;
    ReleaseLoader& loader_;
    ReleaseModel& model_;
    Settings& settings_;
    Desktop& desktop_;
    SiteAddresses site_;
    StatusBar* statusBar_ = nullptr;
    QGroupBox* mainGroup_ = nullptr;
    QHBoxLayout* groupLayout_ = nullptr;
    // The poster held beside the lists, and the window's width without it and while it shows.
    PreviewWindow* poster_ = nullptr;
    int widthWithoutPoster_ = kClientSize.width();
    int widthWithPoster_ = 0;
    ResultArea* results_ = nullptr;
    SettingsPage* settingsPage_ = nullptr;
    ExplanationPanel* explanation_ = nullptr;
    NavigationPanel* navigation_ = nullptr;
    ReleaseMenu* menu_ = nullptr;
    BulkLinks* bulk_ = nullptr;
    // The context of the latest single row's detail request: replaced, it drops the older request.
    std::unique_ptr<QObject> rowRequest_;
    QElapsedTimer rowClock_;
    bool framed_ = false;
    bool explanationEnded_ = false;
};

} // namespace pianta
