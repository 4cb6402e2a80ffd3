#pragma once
// Loads a release's poster for the preview: its bytes from the poster cache or the page source, then
// decoded apart from the downloads (PosterDecoder, on a runner of its own, one at a time). A newer poster
// request of the same context replaces an older one, and drops its decoding if it has not begun; the
// answer goes to the asker's function in the UI thread while its context lives. What was downloaded goes
// into the cache once it has decoded, so that a poster seen in an earlier run costs no request.

#include "core/async/Task.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pianta {

struct FetchedBytes;
class PageSource;
class PosterCache;
class PosterDecoder;

class PosterLoader : public QObject {
    Q_OBJECT

  public:
    struct Poster {
        QVariant picture; // the decoder's picture; invalid when failure is set
        QString failure;  // why there is no poster, for the user
    };
    using Answer = std::function<void(const Poster&)>;

    // runner: for the downloads, from pages. decoding: for decoder's work, apart from the downloads.
    PosterLoader(TaskRunner& runner, TaskRunner& decoding, PageSource& pages, const PosterDecoder& decoder,
                 QObject* parent = nullptr);

    // The cache asked before a download and given what is downloaded (it must outlive the loader).
    void useCache(PosterCache& cache) { cache_ = &cache; }

    // Answers with the poster at address (a detail page's poster address; empty when it has none).
    void request(const std::string& address, QObject* context, Answer answer);
    // Drops context's request.
    void cancel(QObject* context);
    // Stops everything: the program is ending.
    void stop();

    // Whether a poster is being loaded.
    bool busy() const { return !pending_.empty(); }

  signals:
    void busyChanged(bool busy);

  private:
    struct Pending {
        int id = 0;
        QObject* context = nullptr;
        TaskHandle task;
    };

    // Drops context's request when it is destroyed.
    void watch(QObject* context);
    Pending* pending(int id);
    void download(int id, const std::string& address, Answer answer);
    void downloaded(int id, const std::string& address, Answer answer, TaskOutcome<FetchedBytes> outcome);
    // Decodes a poster's bytes; those of a download (cacheAs: its address) go into the cache once they
    // have decoded.
    void decode(int id, Answer answer, std::string bytes, const std::string& cacheAs);
    void finish(int id, const Answer& answer, const Poster& poster);
    void reportBusy();

    TaskRunner& runner_;
    TaskRunner& decoding_;
    PageSource& pages_;
    const PosterDecoder& decoder_;
    PosterCache* cache_ = nullptr;
    std::vector<Pending> pending_;
    std::set<QObject*> watched_;
    int lastId_ = 0;
    bool busy_ = false;
    bool stopped_ = false;
};

} // namespace pianta
