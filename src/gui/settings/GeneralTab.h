#pragma once
// The tab "设置" of the settings page: the settings of config.ini in a column of rows (GeneralTab.ui),
// shown as stored when the page opens, checked and written together on save; beside them the buttons
// that make the desktop shortcut and clear what the program remembers, and the forum's logo.

#include "core/config/SettingKeys.h"
#include "core/release/ReleaseView.h"
#include "gui/settings/SettingBindings.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPixmap;
class QTabWidget;

namespace pianta {

class Desktop;
class Settings;

namespace Ui {
class GeneralTab;
}

class GeneralTab : public QWidget {
    Q_OBJECT

  public:
    // Joins page as its tab "设置", then builds its controls (see SettingsPage.h).
    GeneralTab(Settings& settings, Desktop& desktop, QTabWidget* page);
    ~GeneralTab() override;

    // Puts the stored settings into the controls (an empty colour is given the default in the file).
    void showStored();
    // Checks the controls; the first problem is told on the message line, else every setting is written
    // in one save, whose outcome is told there.
    void save();
    // The message line above the settings.
    void tell(const QString& text);
    void dismissMessage();

    void setLogo(const QPixmap& logo);
    void setSearchHistoryClearable(bool clearable);
    void setCacheClearable(bool clearable);
    void setMarksClearable(bool clearable);
    void setEdgeHideUnavailable(const QString& why);
    void setTransparencyUnavailable(const QString& why);

  signals:
    void closeRequested();
    void shortcutRequested();
    void searchHistoryClearRequested();
    void cacheClearRequested();
    void marksClearRequested();
    void forumHomeRequested();

  private:
    // What a save checks, in this order; the first that fails is told, and its message goes once the
    // user has put it right.
    enum class FormCheck { Opacity, Colour, DisplayMode, EndpointGiven, EndpointWeb };

    // What the form file cannot hold: the names tests and the skin find controls by, icons, tips with
    // line breaks, and entries and ranges that come from the settings' own tables.
    void completeControls();
    void connectControls();
    bool passes(FormCheck check) const;
    // After an edit: the problem told goes once it is put right.
    void recheck();
    // Asks whether to go on, saying what is lost; clear then runs, and the tab tells done.
    void clearAfterAsking(const char* question, const std::function<void()>& clear, const char* done);
    void showStoredOpacity();
    void showStoredEdgeHide();
    void settingChanged(SettingId id);

    std::unique_ptr<Ui::GeneralTab> ui_;
    Settings& settings_;
    Desktop& desktop_;
    std::optional<FormCheck> toldProblem_;
    // The choices of the colour and display-mode boxes since the page opened: the stored ones at
    // opening, then the user's choice. A save writes these.
    std::string colourChoice_; // a colour number as the file holds it
    std::optional<ReleaseView> displayModeChoice_;
    // The settings of the section [更多设置], written only once changed, in the order a save writes them.
    SettingBindings moreSettings_;
};

} // namespace pianta
