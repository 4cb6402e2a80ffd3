#pragma once
// The links read from releases' detail pages (torrent, magnet, poster address), keyed by the detail
// link, so that a release seen before costs no request.
//
// How the window uses it: before fetching detail pages (one for a menu or preview, many for a bulk
// copy), lookUp() their links; fetch only those that come back nullopt, and put() each result. The
// settings page calls clear() with the page cache's.

#include "core/parse/DetailLinks.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace pianta {

class Store;

class DetailCache {
  public:
    // Results put between two trims to the store's limits: a bulk copy of a page's rows is one trim.
    static constexpr int kPutsBetweenTrims = 64;

    // Drops the oldest results beyond the store's limits of count and bytes (at each start, and after
    // every kPutsBetweenTrims results put).
    explicit DetailCache(Store& store);

    // Keeps the result, each link bounded (boundedDetailLinks). A page that gave no link at all is not
    // kept: the next try reads it again.
    void put(const std::string& detailLink, const DetailLinks& links);
    // Each link's result in the order asked (bounded as put keeps them), nullopt where none is kept;
    // all nullopt when the store does not answer in time (Store::askBriefly).
    void lookUp(std::vector<std::string> detailLinks, QObject* receiver,
                std::function<void(std::vector<std::optional<DetailLinks>>)> done);
    void clear();

  private:
    void trim();

    Store& store_;
    int putsSinceTrim_ = 0;
};

} // namespace pianta
