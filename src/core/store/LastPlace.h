#pragma once
// Where the user was when the program last ran: the listing and its page, each view's sort and columns,
// the window's geometry.
//
// How the window uses it: make it with the Store before the window shows; on loaded() (normally before
// the window's first frame; the getters answer nullopt or empty until then) restore the geometry with
// QWidget::restoreGeometry (which keeps the window on a screen that exists), each view's header with
// QHeaderView::restoreState and its sort, and, after the start-up explanation closes and when the
// restore setting is on, load listing(). Call the setters as the user changes them (a header's
// sectionResized and sortIndicatorChanged, a finished load, the window's move and resize, or once at
// exit): they take effect here at once and are saved in the store's next batch.

#include "core/release/ReleaseView.h"
#include "core/store/Listing.h"

#include <QByteArray>
#include <QObject>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace pianta {

class Store;

struct LastListing {
    Listing listing;
    std::string page; // the page number as the site gives it; "" for the listing's first page
    bool operator==(const LastListing&) const = default;
};

struct ViewLayout {
    QByteArray headerState; // the user's column choices, one a column: unset, hidden or a width
    int sortColumn = -1;    // -1: page order
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool operator==(const ViewLayout&) const = default;
};

// A view's layout as the store keeps it: its header record and its sort ("column order", both whole
// numbers); nullopt when neither is kept. A sort of another shape, or out of range, is page order.
std::optional<ViewLayout> viewLayoutFrom(const std::optional<QByteArray>& header,
                                         const std::optional<QByteArray>& sort);

class LastPlace : public QObject {
    Q_OBJECT

  public:
    explicit LastPlace(Store& store, QObject* parent = nullptr);

    bool isLoaded() const { return loaded_; }

    std::optional<LastListing> listing() const;
    void setListing(const LastListing& last);

    std::optional<ViewLayout> viewLayout(ReleaseView view) const;
    void setViewLayout(ReleaseView view, const ViewLayout& layout);

    // QWidget::saveGeometry's bytes; empty when none was saved.
    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);

  signals:
    void loaded();

  private:
    std::optional<QByteArray> value(const std::string& name) const;
    void set(const std::string& name, const QByteArray& value);

    Store& store_;
    bool loaded_ = false;
    std::map<std::string, QByteArray> values_;
    std::set<std::string> setHere_; // set before the saved values arrived: these win
};

} // namespace pianta
