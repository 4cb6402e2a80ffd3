#pragma once
// The watch list's window "订阅": the followed searches and categories with their count of new releases,
// when each was last checked and how that went; below, the new releases of the item selected, in a
// release list like the main one (filtered by the words typed above it, sorted by a click on a header).
// Selecting an item counts its releases as looked at. Its buttons unfollow the item, edit its rules and check
// the items now.

#include "core/store/Listing.h"

#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class QTreeWidget;

namespace pianta {

class Clock;
class FilterBox;
class WatchMessageLine;
class ReleaseList;
class ReleaseModel;
class ReleaseSortFilter;
class WatchListStore;

class WatchWindow : public QWidget {
    Q_OBJECT

  public:
    WatchWindow(WatchListStore& store, Clock& clock, QWidget* parent = nullptr);
    ~WatchWindow() override;

    // Shows the window with the item selected (its releases in the list).
    void showItem(const Listing& item);
    // The item selected, if one is.
    std::optional<Listing> selectedItem() const;
    // The new releases of the item selected, as the list holds them, and as it shows them (filtered,
    // sorted).
    ReleaseModel& releases() { return *releases_; }
    ReleaseSortFilter& shownReleases() { return *rows_; }
    QTreeWidget& items() { return *items_; }
    ReleaseList& releaseList() { return *list_; }
    // The line under the list; the actions on its rows say there how they go.
    WatchMessageLine& messageLine() { return *message_; }
    // Says something under the list (why a follow was refused, what was followed).
    void tell(const QString& text);

  signals:
    // The list holds the releases of the item selected now (or none).
    void releasesShown();

  private:
    void refill();
    void selected();
    void unfollowSelected();
    void editSelected();

    WatchListStore& store_;
    Clock& clock_;
    QTreeWidget* items_ = nullptr;
    ReleaseModel* releases_ = nullptr;
    ReleaseSortFilter* rows_ = nullptr;
    FilterBox* filter_ = nullptr;
    ReleaseList* list_ = nullptr;
    QPushButton* unfollowButton_ = nullptr;
    QPushButton* rulesButton_ = nullptr;
    WatchMessageLine* message_ = nullptr;
    std::optional<Listing> shown_;
};

} // namespace pianta
