#pragma once
// One list page fetched ahead of the user, so that stepping onto it shows at once. A fresh copy in the
// page cache is taken as it is; otherwise the page is downloaded on the task runner and put into the
// cache. One page at a time: starting another, or cancel(), drops the one held or on its way (its
// download stops and its result is never kept).

#include "core/async/Generation.h"
#include "core/async/Task.h"
#include "core/store/PageCache.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace pianta {

class PageCache;
class PageSource;

// A list page's text and when it was fetched.
struct HeldPage {
    std::shared_ptr<const std::string> text;
    std::chrono::system_clock::time_point fetchedAt;
};
// A page the cache gave, held for showing; none when the cache had none.
std::optional<HeldPage> heldPage(std::optional<CachedPage> cached);

class PagePrefetch : public QObject {
    Q_OBJECT

  public:
    using Answer = std::function<void(std::optional<HeldPage>)>;

    PagePrefetch(PageCache& cache, TaskRunner& runner, PageSource& pages, QObject* parent = nullptr);

    // Fetches the page at address ahead, unless it is the one already held or on its way. maxAge: how
    // old a cached copy (and the page held) may be.
    void start(const std::string& address, std::chrono::seconds maxAge);
    // Drops the page held or on its way.
    void cancel();
    // The address of the page held or on its way; empty when there is none.
    const std::string& address() const { return address_; }
    // Whether that page is held (rather than on its way).
    bool holding() const { return page_.has_value(); }

    // Hands the page of address() to answer and lets go of it: at once when it is held, or once it is
    // in. nullopt when it could not be had or has grown too old: the caller fetches it itself.
    void take(Answer answer);

  private:
    void download();
    void arrived(std::optional<HeldPage> page);

    PageCache& cache_;
    TaskRunner& runner_;
    PageSource& pages_;
    std::string address_;
    std::chrono::seconds maxAge_{0};
    std::optional<HeldPage> page_;
    Answer waiting_; // the caller of take() while the page is on its way
    TaskHandle download_;
    Generation generation_; // tells an answer of the cache meant for a page since dropped
};

} // namespace pianta
