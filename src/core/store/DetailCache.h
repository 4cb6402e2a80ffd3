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
    // Drops the oldest results beyond the store's limit (at each start).
    explicit DetailCache(Store& store);

    // Keeps the result. A page that gave no link at all is not kept: the next try reads it again.
    void put(const std::string& detailLink, const DetailLinks& links);
    // Each link's result in the order asked, nullopt where none is kept.
    void lookUp(std::vector<std::string> detailLinks, QObject* receiver,
                std::function<void(std::vector<std::optional<DetailLinks>>)> done);
    void clear();

  private:
    Store& store_;
};

} // namespace pianta
