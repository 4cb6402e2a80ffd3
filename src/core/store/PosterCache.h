#pragma once
// Poster images on disk in the cache folder, keyed by their address, bounded (200 MB by default), the
// least recently used removed first.
//
// How the window uses it: before downloading a poster, lookUp() its address; the bytes that come back
// decode as a download's would (nullopt, a miss, also when the store does not answer in time). After a
// download that decoded, put() the bytes. The settings page calls clear(). The user may delete the folder or
// any file in it at any time: that is a miss.

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>

class QObject;

namespace pianta {

class Store;

class PosterCache {
  public:
    explicit PosterCache(Store& store) : store_(store) {}

    void put(const std::string& url, QByteArray bytes);
    void lookUp(const std::string& url, QObject* receiver,
                std::function<void(std::optional<QByteArray>)> done);
    void clear();

  private:
    Store& store_;
};

} // namespace pianta
