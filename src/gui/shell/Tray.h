#pragma once
// The notification-area icon with its menu "托盘菜单" ("显示窗口", "订阅", "退出程序"): where the minimised
// program waits until the user brings the window back. Only a right click on the icon opens the menu; a
// left click shows or hides the window.

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class QMenu;
class QWidget;

namespace pianta {

class Tray : public QObject {
    Q_OBJECT

  public:
    // window: the main window, whose child the icon (named "托盘图标") and the menu become.
    explicit Tray(QWidget* window);
    ~Tray() override;

    // Shows the icon (it stays invisible where the desktop has no notification area).
    void show();
    // Whether minimising may hide the window: only when the icon is shown in a notification area,
    // where the user can find it again.
    bool canHideToTray() const;
    // A notification from the icon (where the desktop shows them); a press on it: messageClicked().
    void showMessage(const QString& title, const QString& text);
    // A line under the program's name in the icon's tooltip; empty: the name alone.
    void setToolTipLine(const QString& line);

  signals:
    void showWindowRequested();
    void toggleWindowRequested();
    void exitRequested();
    void watchListRequested();
    void messageClicked();

  private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    QPointer<QSystemTrayIcon> icon_;
    QMenu* menu_ = nullptr;
    QString name_;
};

} // namespace pianta
