#pragma once
// The demo site held in memory, as a page source: the same catalogue, listings, search, detail pages,
// posters and odd pages (DemoSite.h's routes whose fault is in the page), made the moment they are
// asked for, without a server, a socket or a thread. A test may serve a page of its own at any address,
// make one fail or the whole site go down, or hold the answers to one (they wait, on the worker asking,
// until it is released or the asker stops). It keeps the targets asked for, as the demo site logs them
// ("/index.php?sort_id=3"). Safe to ask from any thread.

#include "core/net/PageSource.h"

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pianta::demo {
class CatalogueGrowth;
}

namespace pianta::test {

class MemorySite : public PageSource {
  public:
    // The address the site is known by; every address under it is the site's.
    static constexpr std::string_view kBaseUrl = "http://site.test/";

    explicit MemorySite(std::string baseUrl = std::string(kBaseUrl));
    ~MemorySite() override;

    FetchedPage page(const std::string& address, std::stop_token stop) override;
    FetchedBytes picture(const std::string& address, std::stop_token stop) override;

    const std::string& baseUrl() const { return baseUrl_; }
    // The address of a target of the site ("index.php?sort_id=3").
    std::string url(std::string_view target) const { return baseUrl_ + std::string(target); }
    // The page the site gives for target, as page() would give it (its text; "" when it has none).
    std::string pageText(std::string_view target) const;

    // From now on target gives text (cut at the body cap, when truncated) ...
    void serve(std::string target, std::string text, bool truncated = false);
    // ... or fails with reason ("HTTP 500"); forget() gives it back to the catalogue.
    void fail(std::string target, std::string reason);
    void forget(const std::string& target);
    // Every address fails with reason (the site is down, "无法连接服务器"); "" brings it back.
    void failEverything(std::string reason);
    // The answers to target wait until it is released (or the asker stops). For tests whose askers are
    // worker threads; a test that runs the work itself would wait for ever.
    void hold(std::string target);
    void release(const std::string& target);
    // How many askers of target wait now.
    std::size_t waiting(const std::string& target) const;

    // Adds count releases to the catalogue, as the demo site's growing catalogue does: first in the
    // category with that site number (0: by turns) and in the searches whose keyword their names hold
    // (named for keyword when it is not empty). The detail links of those added, newest last; none
    // when the catalogue refuses.
    std::vector<std::string> grow(int sortId, const std::string& keyword, int count = 1);

    // The targets asked for, oldest first; those stopped before they were sent are not among them.
    std::vector<std::string> requests() const;
    std::size_t requestsOf(std::string_view target) const;
    void clearRequests();

  private:
    struct Answer {
        std::string body;
        std::string contentType;
        std::string failure;
        bool truncated = false;
    };
    // Records the request and waits while it is held; false when the asker stopped.
    bool ask(const std::string& target, std::stop_token stop);
    Answer answer(const std::string& target) const;
    std::string targetOf(const std::string& address) const;

    const std::string baseUrl_;
    std::unique_ptr<demo::CatalogueGrowth> growth_;
    mutable std::mutex mutex_;
    std::condition_variable_any released_;
    std::map<std::string, Answer> served_;
    std::string downBecause_;
    std::set<std::string> held_;
    std::map<std::string, std::size_t> waiting_;
    std::vector<std::string> requests_;
};

} // namespace pianta::test
