#pragma once
// The tab "说明" of the settings page (NotesTab.ui): the usage notes, the site's name (a press opens its
// home page) and the forum's logo (a press opens the forum).

#include <QWidget>

#include <memory>

class QPixmap;

namespace pianta {

namespace Ui {
class NotesTab;
}

class NotesTab : public QWidget {
    Q_OBJECT

  public:
    // siteHost names the resource site.
    explicit NotesTab(const QString& siteHost, QWidget* parent = nullptr);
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
