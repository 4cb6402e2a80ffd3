#pragma once
// The main window: the status bar and the main group box holding the result lists, the settings page,
// the start-up explanation panel and the navigation panel. It runs the start-up (the explanation's
// countdown, then the first-run or the ready state), opens and closes the settings page, shows the
// list of the display mode, and turns clicks on rows into the controller's release requests.

#include <QWidget>

#include <chrono>

class QGroupBox;

namespace pianta {

class BrowseController;
class Desktop;
class ExplanationPanel;
class NavigationPanel;
class ReleaseMenu;
class ReleaseModel;
class ResultArea;
class Settings;
class SettingsPage;
class SiteAddresses;
class StatusBar;

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // The client area at first; with a usual frame the window measures 840 x 458. It can be resized.
    static constexpr QSize kClientSize{836, 428};
    // Where the frame's top left corner is at first (inside the screen's available area).
    static constexpr QPoint kInitialPosition{50, 50};

    MainWindow(BrowseController& controller, ReleaseModel& model, Settings& settings, Desktop& desktop,
               const SiteAddresses& site, std::chrono::milliseconds step);

    // Starts the explanation panel's countdown.
    void startExplanation();

    ResultArea& results() { return *results_; }
    SettingsPage& settingsPage() { return *settingsPage_; }
    NavigationPanel& navigation() { return *navigation_; }

  signals:
    void moved();     // the window's position or size changed
    void minimised(); // the window was minimised
    void closing();   // the window is about to go away

  protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void connectParts();
    void explanationEnded(bool byUser);
    void enterFirstRun();
    void openSettingsPage();
    void settingsPageClosed();
    void showListOfDisplayMode();
    void rowMenuRequested(int row);

    BrowseController& controller_;
    ReleaseModel& model_;
    Settings& settings_;
    Desktop& desktop_;
    StatusBar* statusBar_ = nullptr;
    QGroupBox* mainGroup_ = nullptr;
    ResultArea* results_ = nullptr;
    SettingsPage* settingsPage_ = nullptr;
    ExplanationPanel* explanation_ = nullptr;
    NavigationPanel* navigation_ = nullptr;
    ReleaseMenu* menu_ = nullptr;
    bool framed_ = false;
};

} // namespace pianta
