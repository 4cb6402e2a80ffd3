#pragma once
// The main window: the status bar and the main group box holding the result lists, the settings page,
// the start-up explanation panel and the navigation panel. It runs the start-up (the explanation's
// countdown, then the first-run or the ready state), opens and closes the settings page, shows the
// list of the display mode, and gives the browse controller the navigation's keys. What the user does
// with the rows is RowActions'.

#include "core/site/SiteAddresses.h"

#include <QWidget>

#include <chrono>

class QGroupBox;
class QHBoxLayout;

namespace pianta {

class BrowseController;
class Clock;
class Desktop;
class ExplanationPanel;
class NavigationPanel;
class PreviewWindow;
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

    // clock: the explanation's countdown (of steps of step) and how long the status bar's notices show.
    MainWindow(BrowseController& controller, ReleaseModel& model, Settings& settings, Desktop& desktop,
               const SiteAddresses& site, Clock& clock, std::chrono::milliseconds step);

    // Starts the explanation panel's countdown.
    void startExplanation();
    // Lays poster (a panel, not a window) out beside the lists, where it covers nothing.
    void holdPoster(PreviewWindow& poster);

    ResultArea& results() { return *results_; }
    SettingsPage& settingsPage() { return *settingsPage_; }
    NavigationPanel& navigation() { return *navigation_; }
    StatusBar& statusBar() { return *statusBar_; }

  signals:
    void moved();     // the window's position or size changed
    void minimised(); // the window was minimised
    void closing();   // the window is about to go away
    // The start-up explanation has closed on a program ready to browse (not on a first run).
    void browsingReady();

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
    // The keys that page, load again and filter.
    void addShortcuts();

    BrowseController& controller_;
    ReleaseModel& model_;
    Settings& settings_;
    Desktop& desktop_;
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
    bool framed_ = false;
    bool explanationEnded_ = false;
};

} // namespace pianta
