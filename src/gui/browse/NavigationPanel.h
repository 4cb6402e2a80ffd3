#pragma once
// The navigation panel on the right of the main window: the category box with its cooldown label, the
// keyword search, the four option checkboxes, the play-history and settings buttons, and the paging
// buttons with the current page. It shows what the browse controller allows and passes the user's
// choices on; the option checkboxes write their settings at once.

#include "core/config/SettingKeys.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QWheelEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pianta {

class BrowseController;
class Settings;

class NavigationPanel : public QWidget {
    Q_OBJECT

  public:
    // How far the start-up has come: at first only the option checkboxes are usable; on a first run
    // (no config.ini yet) nothing is until the settings are saved; then everything.
    enum class Stage { Starting, FirstRun, Ready };

    NavigationPanel(BrowseController& controller, Settings& settings, QWidget* parent);

    void setStage(Stage stage);
    // The settings button is off while the settings page is open.
    void setSettingsButtonEnabled(bool enabled);
    // The 透明 box stays off and unticked where the window system cannot make windows translucent (the
    // stored setting stays as it is); why: its tip.
    void setTransparencyUnavailable(const QString& why);
    // The rule of the context menu looks at these.
    bool categorySelected() const;
    QString searchText() const;
    QLineEdit& searchBox() { return *searchEdit_; }
    // Shows a listing opened without the user's choice: its category's entry (-1: none) and keyword.
    void showListing(int category, const QString& keyword);
    bool translationTicked() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    void historyRequested();
    void settingsRequested();
    void translationToggled(bool ticked);
    // The user asked for a search for keyword (as typed).
    void searched(const QString& keyword);
    // An option box's tick could not be saved; text says why. The box shows what the file holds.
    void optionNotSaved(const QString& text);

  private:
    void build();
    void connectControls();
    void showNavigation();
    // The page number on show, and what a screen reader says for it ("第 2 页").
    void showPageNumber(const QString& number);
    void showOption(SettingId id);
    void writeOption(SettingId id, QCheckBox* box);
    QCheckBox* optionBox(SettingId id) const;
    // The wheel over the closed category box moves as the arrows do, without loading.
    void wheelOverCategoryBox(const QWheelEvent& wheel);

    BrowseController& controller_;
    Settings& settings_;
    bool transparencyAvailable_ = true;

    QGroupBox* categoryGroup_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    int wheelTurn_ = 0; // the wheel's turn short of a notch
    QLabel* cooldownLabel_ = nullptr;
    QGroupBox* searchGroup_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QGroupBox* optionsGroup_ = nullptr;
    QCheckBox* previewCheck_ = nullptr;
    QCheckBox* translateCheck_ = nullptr;
    QCheckBox* transparencyCheck_ = nullptr;
    QCheckBox* colourChangeCheck_ = nullptr;
    QPushButton* historyButton_ = nullptr;
    QToolButton* settingsButton_ = nullptr;
    QPushButton* firstButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QPushButton* lastButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* refreshButton_ = nullptr;
};

} // namespace pianta
