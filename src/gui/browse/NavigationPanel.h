#pragma once
// The navigation panel on the right of the main window: the category box with its cooldown label, the
// keyword search, the four option checkboxes, the play-history and settings buttons, and the paging
// buttons with the current page. It shows what the browse controller allows and passes the user's
// choices on; the option checkboxes write their settings at once (OptionBoxes), and the keys on the closed
// category box move its choice without loading (CategoryBoxKeys).

#include <QWidget>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pianta {

class BrowseController;
class OptionBoxes;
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
    QComboBox& categoryBox() { return *categoryBox_; }
    // Shows a listing opened without the user's choice: its category's entry (-1: none) and keyword.
    void showListing(int category, const QString& keyword);
    bool translationTicked() const;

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
    void buildCategoryGroup();
    void buildSearchGroup();
    // The play-history and settings buttons, then the paging buttons with the current page.
    QGridLayout* buildButtons();
    void connectControls();
    void showNavigation();
    // The page number on show, and what a screen reader says for it ("第 2 页").
    void showPageNumber(const QString& number);

    BrowseController& controller_;
    Settings& settings_;

    QGroupBox* categoryGroup_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    QLabel* cooldownLabel_ = nullptr;
    QGroupBox* searchGroup_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QGroupBox* optionsGroup_ = nullptr;
    OptionBoxes* options_ = nullptr;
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
