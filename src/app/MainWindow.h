#pragma once
// The main window: builds every control at its place and reports the window's own events.

#include "app/MainControls.h"

#include <QWidget>

namespace pianta {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The client area; with a usual frame the window measures 840 x 458.
    static constexpr int kClientWidth = 836;
    static constexpr int kClientHeight = 428;
    static constexpr int kInitialLeft = 50;
    static constexpr int kInitialTop = 50;

    // siteHost is shown on the "说明" tab as the resource site's name.
    explicit MainWindow(const QString& siteHost);
    ~MainWindow() override;

    MainControls& Controls() { return ui_; }

signals:
    void moved();      // the window's position changed
    void minimised();  // the window was minimised
    void closing();    // the window is about to go away

protected:
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainControls ui_;
};

} // namespace pianta
