#pragma once
// Loads what a release's detail page holds (its torrent and magnet links, its poster's address) and
// its poster, for whoever asks: the context menu, the preview, a bulk copy. Each answer goes to the
// function its asker gave, in the UI thread, while the asker's context object lives; destroying the
// context (or cancel()) drops its requests, and a load nobody waits for any more stops.
//
// Detail pages are downloaded on the task runner from the page source, at most kMaxDetailLoads at once;
// further requests wait their turn in the order they came, and the
// next starts the moment one ends. A detail page read once is kept for the session (DetailMemory: its
// links bounded, the oldest let go past its bytes), keyed by its address, so asking again costs no
// request; a request for a page already on its way joins it.
// Given the caches, what an earlier run read costs no request either: a detail page's links come from
// the DetailCache, a poster's bytes from the PosterCache, and what is downloaded is put into them.

#include "core/async/Task.h"
#include "core/net/PageSource.h"
#include "core/parse/DetailLinks.h"
#include "core/site/SiteAddresses.h"
#include "gui/browse/DetailMemory.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pianta {

class DetailCache;
class PosterCache;

class ReleaseLoader : public QObject {
    Q_OBJECT

  public:
    // Detail pages downloaded at once: as many as a browser opens to one host, so that a bulk copy of
    // fifty rows goes six by six; the caches and the cooldowns keep the site's load bounded, and the
    // runner keeps threads for a list and a poster besides.
    static constexpr int kMaxDetailLoads = 6;

    struct Detail {
        DetailLinks links; // found false when failure is set
        QString failure;   // why there are no links, for the user; empty when they were read
    };
    using DetailAnswer = std::function<void(const Detail&)>;

    struct Poster {
        QImage image;    // fitted into the poster box; null when failure is set
        QString failure; // why there is no poster, for the user
    };
    using PosterAnswer = std::function<void(const Poster&)>;

    // site: for the torrent links' addresses. runner: for the downloads, from pages. decoder: for
    // decoding posters, apart from the downloads. posterBox: the size posters are shown at.
    ReleaseLoader(SiteAddresses site, TaskRunner& runner, TaskRunner& decoder, PageSource& pages,
                  QSize posterBox, QObject* parent = nullptr);

    // The caches asked before a download and given what is downloaded (they must outlive the loader).
    void useCaches(DetailCache& details, PosterCache& posters);
    // The task runner the downloads run on, for work of the same askers (a bulk copy's clipboard text).
    TaskRunner& runner() { return runner_; }

    // Answers with the links of the detail page at address: kept from earlier in the session or in the
    // cache, or downloaded. Never answers before this returns.
    void requestDetail(const std::string& address, QObject* context, DetailAnswer answer);
    // Answers with the poster at address, downloaded, then decoded on the decoder (a newer poster
    // request of the same context replaces an older one, and drops its decoding if it has not begun).
    void requestPoster(const std::string& address, QObject* context, PosterAnswer answer);
    // Drops every request of context; loads nobody else waits for stop.
    void cancel(QObject* context);
    // Forgets the detail pages read in this session (the cache was cleared): each is fetched anew when
    // next asked for, and what a load under way brings is given to its askers but not kept.
    void forgetDetails();
    // Stops everything: the program is ending.
    void stop();

    // Whether anything is being loaded or waits for its turn.
    bool busy() const;
    // Detail downloads under way now.
    int runningDetailLoads() const { return runningDetails_; }

  signals:
    void busyChanged(bool busy);

  private:
    struct Waiter {
        QObject* context;        // compared only: it may be on its way out
        QPointer<QObject> guard; // null once it is gone
        DetailAnswer answer;
    };
    struct PendingDetail {
        std::vector<Waiter> waiters;
        TaskHandle task;        // active while its download runs
        bool lookingUp = false; // while the cache is asked
        bool kept = true;       // what it brings is kept for the session and cached
    };
    struct PendingPoster {
        int id = 0;
        QObject* context = nullptr;
        TaskHandle task;
    };

    // Drops context's requests when it is destroyed.
    void watch(QObject* context);
    void lookUpDetail(const std::string& address);
    void startWaitingDetails();
    void finishDetail(const std::string& address, Detail detail, bool downloaded);
    PendingPoster* pendingPoster(int id);
    void downloadPoster(int id, const std::string& address, PosterAnswer answer);
    void posterDownloaded(int id, const std::string& address, PosterAnswer answer,
                          TaskOutcome<FetchedBytes> downloaded);
    // Decodes a poster's bytes; those of a download (cacheAs: its address) go into the cache once they
    // have decoded.
    void decodePoster(int id, PosterAnswer answer, std::string bytes, const std::string& cacheAs);
    void finishPoster(int id, const PosterAnswer& answer, const Poster& poster);
    void reportBusy();

    SiteAddresses site_;
    TaskRunner& runner_;
    TaskRunner& decoder_;
    PageSource& pages_;
    QSize posterBox_;
    DetailCache* detailCache_ = nullptr;
    PosterCache* posterCache_ = nullptr;
    DetailMemory kept_;                            // read in this session, by address
    std::map<std::string, PendingDetail> pending_; // asked for, by address
    std::deque<std::string> waiting_;              // pending addresses not yet started, oldest first
    std::vector<PendingPoster> posters_;
    std::set<QObject*> watched_;
    int lastPosterId_ = 0;
    int runningDetails_ = 0;
    bool busy_ = false;
    bool stopped_ = false;
};

} // namespace pianta
