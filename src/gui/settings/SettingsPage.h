#pragma once
// The settings page "选择夹": the tab "设置" edits config.ini (checked and written on save), the tab "说明"
// shows the usage notes, the site's name and the logo. It lies where the result lists are and covers
// them while it is open. Until the settings have been saved once (no config.ini), it cannot be closed.

#include "core/config/SettingKeys.h"
#include "core/release/ReleaseView.h"

#include <QTabWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace pianta {

class Desktop;
class PictureBox;
class Settings;

class SettingsPage : public QTabWidget {
    Q_OBJECT

  public:
    // siteHost names the resource site on the "说明" tab; desktop asks before what cannot be undone.
    SettingsPage(Settings& settings, Desktop& desktop, const QString& siteHost, QWidget* parent);

    // Opens the page with the stored settings in its controls (an empty colour is given the default).
    void open();
    // Shows the page as the start-up leaves it on a first run, loading nothing and writing nothing.
    void openForFirstRun();
    // Closes the page; refused, with the reason on the page, while config.ini does not exist.
    void requestClose();
    void save();

    void setLogo(const QImage& logo);
    // Whether the button that clears the search history acts (there is no history without a store).
    void setSearchHistoryClearable(bool clearable);
    // Whether the button that clears the cache acts (there is no cache without a store).
    void setCacheClearable(bool clearable);
    // Whether the button that clears the marks on releases acts (none are kept without a store).
    void setMarksClearable(bool clearable);
    // Where the window system does not allow them: the 贴边隐藏 box is off and unticked, and the opacity is
    // kept but not used; why is said beside each (the stored settings stay as they are, a save too).
    void setEdgeHideUnavailable(const QString& why);
    void setTransparencyUnavailable(const QString& why);

  signals:
    void closed();
    void shortcutRequested();
    void searchHistoryClearRequested();
    void cacheClearRequested();
    void marksClearRequested();
    void forumHomeRequested();
    void siteHomeRequested();

  private:
    // What a save checks, in this order; the first that fails is told, and its message goes once the
    // user has put it right.
    enum class FormCheck { Opacity, Colour, DisplayMode, EndpointGiven, EndpointWeb };

    void buildSettingsTab(QWidget* tab);
    void buildNotesTab(QWidget* tab, const QString& siteHost);
    void showMessage(const char* text);
    void showMessage(const QString& text);
    void clearMessage();
    bool passes(FormCheck check) const;
    // After an edit: the problem told goes once it is put right.
    void recheck();
    // Asks whether to go on, saying what is lost; clear then runs, and the page tells done.
    void clearAfterAsking(const char* question, const std::function<void()>& clear, const char* done);
    void showStoredOpacity();
    void showStoredEdgeHide();
    // The cache and history settings as they are now.
    void showStoredNumbers();
    void settingChanged(SettingId id);

    Settings& settings_;
    Desktop& desktop_;
    std::optional<FormCheck> toldProblem_;
    // The choices of the colour and display-mode boxes since the page opened: the stored ones at
    // opening, then the user's choice. A save writes these.
    std::string colourChoice_; // a colour number as the file holds it
    std::optional<ReleaseView> displayModeChoice_;

    QLineEdit* opacityEdit_ = nullptr;
    QLabel* opacityHint_ = nullptr;
    QToolButton* edgeHideHelp_ = nullptr;
    QComboBox* colourBox_ = nullptr;
    QComboBox* displayModeBox_ = nullptr;
    QComboBox* endpointBox_ = nullptr;
    QLineEdit* endpointEdit_ = nullptr;
    QCheckBox* edgeHideCheck_ = nullptr;
    QCheckBox* restoreCheck_ = nullptr;
    QRadioButton* browserRadio_ = nullptr;
    QRadioButton* clipboardRadio_ = nullptr;
    QComboBox* mainActionBox_ = nullptr;
    QSpinBox* pageCacheBox_ = nullptr;
    QCheckBox* prefetchCheck_ = nullptr;
    QSpinBox* historyLengthBox_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* shortcutButton_ = nullptr;
    QPushButton* clearHistoryButton_ = nullptr;
    QPushButton* clearCacheButton_ = nullptr;
    QPushButton* clearMarksButton_ = nullptr;
    PictureBox* settingsLogo_ = nullptr;
    PictureBox* notesLogo_ = nullptr;
};

} // namespace pianta
