/*
 * Puts the settings tabs together and stands between them and the rest of the program. Requests
 * from the tabs go out as the page's own signals, except closing, which first passes the check in
 * requestClose(). Calls from outside are handed on to the tab concerned, mostly the general one.
 * The client tab exists only after addClientTab(), so code that uses it checks the pointer first.
 */
#include "gui/settings/SettingsPage.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/settings/ClientTab.h"
#include "gui/settings/GeneralTab.h"
#include "gui/settings/NotesTab.h"
#include "gui/settings/SettingsTexts.h"

#include <QImage>
#include <QTabBar>
#include <QToolButton>

#include <utility>

namespace pianta {

SettingsPage::SettingsPage(Settings& settings, Desktop& desktop, const QString& siteHost, QWidget* parent)
    : QTabWidget(parent), settings_(settings) {
    setObjectName(QString::fromUtf8(names::kSettingsPage));
    hide();
    setAccessibleName(QStringLiteral("设置页"));
    tabBar()->setAccessibleName(QStringLiteral("设置页的选项卡"));
    // The buttons that scroll the tabs when the page is too narrow for them; Qt names them in English.
    const std::pair<const char*, const char*> scrollButtons[] = {{"ScrollLeftButton", "向左滚动选项卡"},
                                                                 {"ScrollRightButton", "向右滚动选项卡"}};
    // These are the object names Qt gives the buttons inside its tab bar; where one is not found,
    // it is skipped and nothing else depends on it.
    for (const auto& [qtName, spokenName] : scrollButtons)
        if (auto* button = tabBar()->findChild<QToolButton*>(QString::fromLatin1(qtName)))
            button->setAccessibleName(QString::fromUtf8(spokenName));

    // Each tab adds itself to the page, in the order the tabs show.
    general_ = new GeneralTab(settings, desktop, this);
    notes_ = new NotesTab(siteHost, this);

    // Every tab's close request ends in requestClose(), so none of them can get round the check
    // for config.ini.
    connect(general_, &GeneralTab::closeRequested, this, &SettingsPage::requestClose);
    connect(general_, &GeneralTab::shortcutRequested, this, &SettingsPage::shortcutRequested);
    connect(general_, &GeneralTab::searchHistoryClearRequested, this,
            &SettingsPage::searchHistoryClearRequested);
    connect(general_, &GeneralTab::cacheClearRequested, this, &SettingsPage::cacheClearRequested);
    connect(general_, &GeneralTab::marksClearRequested, this, &SettingsPage::marksClearRequested);
    connect(general_, &GeneralTab::forumHomeRequested, this, &SettingsPage::forumHomeRequested);
    connect(notes_, &NotesTab::closeRequested, this, &SettingsPage::requestClose);
    connect(notes_, &NotesTab::siteHomeRequested, this, &SettingsPage::siteHomeRequested);
    connect(notes_, &NotesTab::forumHomeRequested, this, &SettingsPage::forumHomeRequested);
}

// A second call does nothing, and the tab keeps the connection and runner of the first. With the
// general tab at index 0, the new one goes in at 1 and the notes move from 1 to 2.
void SettingsPage::addClientTab(ClientConnection& connection, TaskRunner& runner) {
    if (client_) return;
    client_ = new ClientTab(settings_, connection, runner, this, indexOf(general_) + 1);
    connect(client_, &ClientTab::closeRequested, this, &SettingsPage::requestClose);
}

// The controls are loaded before the page shows, so edits left unsaved at the last close are
// replaced by the stored values. The notes tab holds no settings and needs no loading.
void SettingsPage::open() {
    general_->showStored();
    if (client_) client_->showStored();
    show();
    raise();
}

void SettingsPage::openForFirstRun() {
    show();
    raise();
}

// On refusal the page stays open and closed() is not emitted. Otherwise the page is already hidden
// when closed() goes out, and the message is dismissed so that an old one does not greet the next
// opening.
void SettingsPage::requestClose() {
    if (!settings_.fileExists()) return general_->tell(QString::fromUtf8(settings_texts::kSaveFirstMessage));
    hide();
    general_->dismissMessage();
    emit closed();
}

void SettingsPage::save() {
    general_->save();
}

// Converted once for both tabs, which are handed the same pixmap. QPixmap belongs to the GUI
// thread, so this must be called there.
void SettingsPage::setLogo(const QImage& logo) {
    const QPixmap picture = QPixmap::fromImage(logo);
    general_->setLogo(picture);
    notes_->setLogo(picture);
}

void SettingsPage::setSearchHistoryClearable(bool clearable) {
    general_->setSearchHistoryClearable(clearable);
}

void SettingsPage::setCacheClearable(bool clearable) {
    general_->setCacheClearable(clearable);
}

void SettingsPage::setMarksClearable(bool clearable) {
    general_->setMarksClearable(clearable);
}

void SettingsPage::setEdgeHideUnavailable(const QString& why) {
    general_->setEdgeHideUnavailable(why);
}

void SettingsPage::setTransparencyUnavailable(const QString& why) {
    general_->setTransparencyUnavailable(why);
}

} // namespace pianta
