#pragma once
// Loads what a release's detail page holds (its torrent and magnet links, its poster's address) for
// whoever asks: the context menu, the preview, a job over several rows. Each answer goes to the function
// its asker gave, in the UI thread, while the asker's context object lives; destroying the context (or
// cancel()) drops its requests, and a load nobody waits for any more stops.
//
// Detail pages come from the page source on the task runner, at most kMaxDetailLoads at once; further
// requests wait their turn in the order they came, and the next starts the moment one ends. A detail page
// read once is kept for the session (DetailMemory: its links bounded, the oldest let go past its bytes),
// keyed by its address, so asking again costs no request; a request for a page already on its way joins
// it. Given the cache, what an earlier run read costs no request either: a detail page's links come from
// the DetailCache, and what is downloaded is put into it.

#include "browse/details/DetailMemory.h"
#include "core/async/Task.h"
#include "core/parse/DetailLinks.h"
#include "core/site/SiteAddresses.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pianta {

class DetailCache;
class PageSource;

class DetailLoader : public QObject {
    Q_OBJECT

  public:
    // Detail pages loaded at once: as many as a browser opens to one host, so that a bulk copy of
    // fifty rows goes six by six; the caches and the cooldowns keep the site's load bounded, and the
    // runner keeps threads for a list and a poster besides.
    static constexpr int kMaxDetailLoads = 6;

    struct Detail {
        DetailLinks links; // found false when failure is set
        QString failure;   // why there are no links, for the user; empty when they were read
    };
    using Answer = std::function<void(const Detail&)>;

    // site: for the torrent links' addresses. runner: for the loads, from pages.
    DetailLoader(SiteAddresses site, TaskRunner& runner, PageSource& pages, QObject* parent = nullptr);

    // The cache asked before a download and given what is downloaded (it must outlive the loader).
    void useCache(DetailCache& cache) { cache_ = &cache; }

    // Answers with the links of the detail page at address: kept from earlier in the session or in the
    // cache, or downloaded. Never answers before this returns.
    void request(const std::string& address, QObject* context, Answer answer);
    // Drops every request of context; loads nobody else waits for stop.
    void cancel(QObject* context);
    // Forgets the detail pages read in this session (the cache was cleared): each is fetched anew when
    // next asked for, and what a load under way brings is given to its askers but not kept.
    void forget();
    // Stops everything: the program is ending.
    void stop();

    // Whether anything is being loaded or waits for its turn.
    bool busy() const { return !pending_.empty(); }
    // Detail loads under way now.
    int runningLoads() const { return running_; }

  signals:
    void busyChanged(bool busy);

  private:
    struct Waiter {
        QObject* context;        // compared only: it may be on its way out
        QPointer<QObject> guard; // null once it is gone
        Answer answer;
    };
    struct Pending {
        std::vector<Waiter> waiters;
        TaskHandle task;        // active while its download runs
        bool lookingUp = false; // while the cache is asked
        bool kept = true;       // what it brings is kept for the session and cached
    };

    // Drops context's requests when it is destroyed.
    void watch(QObject* context);
    void lookUp(const std::string& address);
    void startWaiting();
    void finish(const std::string& address, Detail detail, bool downloaded);
    void reportBusy();

    SiteAddresses site_;
    TaskRunner& runner_;
    PageSource& pages_;
    DetailCache* cache_ = nullptr;
    DetailMemory kept_;                      // read in this session, by address
    std::map<std::string, Pending> pending_; // asked for, by address
    std::deque<std::string> waiting_;        // pending addresses not yet started, oldest first
    std::set<QObject*> watched_;
    int running_ = 0;
    bool busy_ = false;
    bool stopped_ = false;
};

} // namespace pianta
