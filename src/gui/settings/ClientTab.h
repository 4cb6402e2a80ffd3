#pragma once
// The tab "下载器" of the settings page (ClientTab.ui): the download client releases are pushed to, its
// address, user name, password or token, save folder, category, the link pushed and whether it starts
// paused. The settings go to config.ini's section 下载器 through the settings table; the password or
// token only to the keyring (where none answers, it is kept for this run and the tab says so). 测试连接
// tries what the form holds, off the UI thread, and says what it found: the client's version, or
// exactly what is wrong.

#include "core/async/Task.h"
#include "core/clients/DownloadClient.h"
#include "gui/settings/SettingBindings.h"

#include <QWidget>

#include <memory>
#include <string>

class QTabWidget;

namespace pianta {

class ClientConnection;
class Settings;
class TaskRunner;

namespace Ui {
class ClientTab;
}

class ClientTab : public QWidget {
    Q_OBJECT

  public:
    // Joins page as its tab "下载器" at index, then builds its controls (see SettingsPage.h). runner: for
    // the connection test.
    ClientTab(Settings& settings, ClientConnection& connection, TaskRunner& runner, QTabWidget* page,
              int index);
    ~ClientTab() override;

    // The stored settings in the controls, the password field empty, what the keyring holds under it.
    void showStored();
    // Writes the settings in one save and the typed password to the keyring; both outcomes are told.
    void save();
    // Tries the client as the form holds it.
    void testConnection();

  signals:
    void closeRequested();

  private:
    void completeControls();
    // The client as the form holds it, without the secret.
    ClientConfig formConfig() const;
    // What is wanted follows the client chosen: the other fields off without one, an example address.
    void followKind();
    void showKeyringState();
    void testWith(ClientConfig config, bool secretMissing);
    void tell(const QString& text);

    std::unique_ptr<Ui::ClientTab> ui_;
    Settings& settings_;
    ClientConnection& connection_;
    TaskRunner& runner_;
    SettingBindings bindings_;
    TaskHandle test_;
    // Counts the tests begun, so that the keyring's answer for one replaced goes unused.
    unsigned tests_ = 0;
};

} // namespace pianta
