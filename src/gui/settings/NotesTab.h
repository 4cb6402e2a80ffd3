#pragma once
// The tab "说明" of the settings page (NotesTab.ui): the usage notes, the site's name (a press opens its
// home page) and the forum's logo (a press opens the forum).

#include <QWidget>

#include <memory>

class QPixmap;
class QTabWidget;

namespace pianta {

namespace Ui {
class NotesTab;
}

class NotesTab : public QWidget {
    Q_OBJECT

  public:
    // Joins page as its tab "说明", then builds its controls (see SettingsPage.h); siteHost names the
    // resource site.
    NotesTab(const QString& siteHost, QTabWidget* page);
    ~NotesTab() override;

    void setLogo(const QPixmap& logo);

  signals:
    void closeRequested();
    void siteHomeRequested();
    void forumHomeRequested();

  private:
    std::unique_ptr<Ui::NotesTab> ui_;
};

} // namespace pianta
