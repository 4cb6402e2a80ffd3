#pragma once
// Where the user was, kept for the next run: each view's sort, column widths and hidden columns, the
// window's place and size, and the listing and page on show, which load again once the start-up
// explanation closes (when 恢复上次位置 is on).

#include "core/release/ReleaseView.h"
#include "core/site/SiteAddresses.h"

#include <QObject>
#include <QTimer>

namespace pianta {

class BrowseController;
class LastPlace;
class MainWindow;
class Settings;

class PlaceKeeper : public QObject {
    Q_OBJECT

  public:
    // Restores the window and the lists as soon as the saved place has come from the store.
    PlaceKeeper(LastPlace& place, MainWindow& window, BrowseController& controller, Settings& settings,
                SiteAddresses site, QObject* parent = nullptr);

    // Saves everything now (the program is ending).
    void save();

  private:
    void restoreLayoutAndWindow();
    // The explanation closed: the last listing loads again, once the saved place is in.
    void browsingReady();
    void restoreListing();
    void saveLayout(ReleaseView view);
    void saveListing();

    LastPlace& place_;
    MainWindow& window_;
    BrowseController& controller_;
    Settings& settings_;
    SiteAddresses site_;
    QTimer saveSoon_;
    bool listingWanted_ = false;
    bool sortedByUser_ = false;
};

} // namespace pianta
