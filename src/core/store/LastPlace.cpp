/*
 * Keeps named byte values in a map that mirrors the last_place table. The constructor asks the
 * store for the saved rows and merges them when they arrive; set changes the map at once and posts
 * the same value to be written. The public getters and setters only turn listings, layouts and
 * geometry into such values and back, so they work on the map and never wait for the database.
 */
#include "core/store/LastPlace.h"

#include "core/store/Store.h"
#include "core/store/StoreWorker.h"

#include <QList>

namespace pianta {
namespace {

// These names are the keys of saved rows: with one changed, what was saved under the old name is
// no longer found.
constexpr const char* kListingName = "listing";
constexpr const char* kPageName = "page";
constexpr const char* kGeometryName = "window.geometry";

// The stem of two names, as in "view.split.header" and "view.split.sort".
std::string viewName(ReleaseView view) {
    return view == ReleaseView::Split ? "view.split" : "view.whole-name";
}

QByteArray bytesOf(const std::string& text) {
    return QByteArray::fromStdString(text);
}

} // namespace

LastPlace::LastPlace(Store& store, QObject* parent) : QObject(parent), store_(store) {
    using Values = std::map<std::string, QByteArray>;
    store_.ask<Values>(
        StoreArea::History, this,
        [](StoreWorker& worker) {
            Values saved;
            Statement& select =
                worker.database(StoreArea::History).cached("SELECT name, value FROM last_place");
            while (select.step())
                saved[select.text(0)] = select.blob(1);
            return saved;
        },
        [this](Values saved) {
            // A value set before the rows arrived is newer than its saved one: if "page" was set
            // meanwhile, the saved page is dropped and the other names are still taken over.
            for (auto& [name, value] : saved)
                if (!setHere_.contains(name)) values_[name] = std::move(value);
            // Set before the signal, so that a slot finds isLoaded() true and its own changes are
            // no longer noted in setHere_.
            loaded_ = true;
            emit loaded();
        });
}

std::optional<QByteArray> LastPlace::value(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

void LastPlace::set(const std::string& name, const QByteArray& value) {
    const auto found = values_.find(name);
    // An unchanged value costs no write. Until the load the map holds only what was set here, so a
    // first set is written even if it equals the saved row.
    if (found != values_.end() && found->second == value) return;
    values_[name] = value;
    if (!loaded_) setHere_.insert(name);
    store_.post(StoreArea::History, [name, value](StoreWorker& worker) {
        worker.write(StoreArea::History, [&](Database& db) {
            db.cached("INSERT OR REPLACE INTO last_place(name, value) VALUES(?, ?)")
                .bind(1, name)
                .bindBlob(2, value)
                .run();
        });
    });
}

std::optional<LastListing> LastPlace::listing() const {
    const std::optional<QByteArray> key = value(kListingName);
    if (!key) return std::nullopt;
    // A saved key that cannot be read back counts as no listing, and its page is then ignored too.
    const std::optional<Listing> listing = Listing::fromKey(key->toStdString());
    if (!listing) return std::nullopt;
    return LastListing{*listing, value(kPageName).value_or(QByteArray()).toStdString()};
}

// Listing and page are separate values, so turning a page within one listing writes the page
// alone.
void LastPlace::setListing(const LastListing& last) {
    set(kListingName, bytesOf(last.listing.key()));
    set(kPageName, bytesOf(last.page));
}

std::optional<ViewLayout> LastPlace::viewLayout(ReleaseView view) const {
    const std::string name = viewName(view);
    return viewLayoutFrom(value(name + ".header"), value(name + ".sort"));
}

std::optional<ViewLayout> viewLayoutFrom(const std::optional<QByteArray>& header,
                                         const std::optional<QByteArray>& sort) {
    if (!header && !sort) return std::nullopt;
    ViewLayout layout;
    // With only a sort kept, the header state stays empty.
    layout.headerState = header.value_or(QByteArray());
    // "column order", both whole numbers.
    const QList<QByteArray> parts = sort.value_or(QByteArray()).split(' ');
    // toInt gives 0 for text that is no number, and 0 is a valid column and order, so these flags
    // tell the two apart.
    bool columnRead = false;
    bool orderRead = false;
    const int column = parts.size() == 2 ? parts[0].toInt(&columnRead) : 0;
    const int order = parts.size() == 2 ? parts[1].toInt(&orderRead) : 0;
    // "2 1" gives column 2 descending and "-1 0" page order; "2", "2 x" and "2 7" leave the
    // defaults. Both parts are taken or neither.
    if (columnRead && orderRead && column >= -1 &&
        (order == Qt::AscendingOrder || order == Qt::DescendingOrder)) {
        layout.sortColumn = column;
        layout.sortOrder = static_cast<Qt::SortOrder>(order);
    }
    return layout;
}

// The sort is written in the form viewLayoutFrom reads, the order as its enum number.
void LastPlace::setViewLayout(ReleaseView view, const ViewLayout& layout) {
    const std::string name = viewName(view);
    set(name + ".header", layout.headerState);
    set(name + ".sort", QByteArray::number(layout.sortColumn) + ' ' + QByteArray::number(layout.sortOrder));
}

// Nothing saved and not yet loaded look the same here; isLoaded() tells them apart.
QByteArray LastPlace::windowGeometry() const {
    return value(kGeometryName).value_or(QByteArray());
}

void LastPlace::setWindowGeometry(const QByteArray& geometry) {
    set(kGeometryName, geometry);
}

} // namespace pianta
