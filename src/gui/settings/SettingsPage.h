#pragma once
// The settings page "选择夹": the tab "设置" edits config.ini (checked and written on save), the tab "说明"
// shows the usage notes, the site's name and the logo. It lies where the result lists are and covers
// them while it is open. Until the settings have been saved once (no config.ini), it cannot be closed.
// Each tab is a widget of its own with its form file (GeneralTab, NotesTab), made here in the order the
// tabs show. A tab joins the page before it builds its controls: on the hidden page they are polished
// and laid out first when the page shows, in the window's style and font. (Built first and added
// then, they were laid out once at the add, and under Windows the window came out a pixel taller.)

#include <QTabWidget>

class QImage;

namespace pianta {

class ClientConnection;
class ClientTab;
class Desktop;
class GeneralTab;
class TaskRunner;
class NotesTab;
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

    // The tab "下载器" after "设置": the download client releases are pushed to (runner: its connection
    // test).
    void addClientTab(ClientConnection& connection, TaskRunner& runner);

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
    Settings& settings_;
    GeneralTab* general_ = nullptr;
    NotesTab* notes_ = nullptr;
    ClientTab* client_ = nullptr; // once added
};

} // namespace pianta
