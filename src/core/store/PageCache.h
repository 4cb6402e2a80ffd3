#pragma once
// List pages as fetched (the decoded text fetchPage gives), keyed by their address, with the time they
// were fetched. The text rather than the parsed rows: a change of view or translation reads it again,
// as it does a page just downloaded, and a parser that improves applies to cached pages too.
//
// How the window uses it: before fetching a list page, lookUp() its address with the cache-age setting;
// a page that comes back shows at once, with cacheAgeText(now - fetchedAt) in the status bar; nullopt
// means fetch it (and F5 or 刷新 fetch without asking). After a fetch, put() the page. The settings page
// calls clear(). The cache file may be deleted at any time: that is a miss.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

class QObject;

namespace pianta {

class Store;

struct CachedPage {
    std::string text;
    std::chrono::system_clock::time_point fetchedAt;
};

class PageCache {
  public:
    explicit PageCache(Store& store) : store_(store) {}

    // Keeps the page, stamped now; then the oldest go until the cache is within its limits.
    void put(const std::string& url, std::string text);
    // The page of url when fetched less than maxAge ago; nullopt otherwise, and when the store does not
    // answer in time (Store::askBriefly). A body larger than the largest page kept, or not kept by the
    // program, is no page: it is dropped unread.
    void lookUp(const std::string& url, std::chrono::seconds maxAge, QObject* receiver,
                std::function<void(std::optional<CachedPage>)> done);
    void clear();
    // The time pages are stamped with (the store's clock): what their age is counted from.
    std::chrono::system_clock::time_point now() const;

  private:
    Store& store_;
};

} // namespace pianta
