#pragma once
// A job over several rows of the page on show: the magnet or torrent link of each, from its detail page
// through the detail loader (a page read before costs no request), handed to a sink in the order the
// rows show once every row has answered. The progress shows while they come ("获取磁力链接 7/20");
// cancel() drops what is still on its way and hands nothing on; the rows whose link could not be had go
// to the sink named with their reason. Links of a large job are checked and joined on a worker.

#include "browse/bulk/BulkOutcome.h"
#include "core/async/Generation.h"
#include "core/site/SiteAddresses.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

namespace pianta {

class DetailLoader;
class LinkSink;
class ReleaseModel;
class TaskRunner;

class BulkLinkJob : public QObject {
    Q_OBJECT

  public:
    // Links of more bytes than this together are checked and joined on a worker, the window answering
    // meanwhile: a page of fifty rows is some 20 KB, its most (links of 4 KB each, 10,000 rows) 120 MB.
    static constexpr std::size_t kLargestJobOnTheUiThread = 1u << 20;

    // runner: for a large job's checking and joining.
    BulkLinkJob(DetailLoader& loader, ReleaseModel& model, SiteAddresses site, TaskRunner& runner,
                LinkSink& sink, QObject* parent = nullptr);
    ~BulkLinkJob() override;

    // Gathers the links of kind of the model's rows, given in the order they show. A job under way gives
    // way.
    void start(const std::vector<int>& rows, LinkKind kind);
    // Drops the job under way: nothing goes to the sink.
    void cancel();
    bool running() const { return job_ != nullptr; }
    // The progress as a job of another purpose says it ("推送 %1/%2": answered, of all); null for the
    // fetch's own words.
    void setProgressFormat(const char* format) { progressFormat_ = format; }

  signals:
    // How far the job has come ("获取磁力链接 7/20").
    void progressed(const QString& text);
    // A job ended (all its rows answered, or cancelled).
    void ended();
    // cancel() dropped a job under way.
    void cancelled();

  private:
    struct Job;
    void answer(int index, const std::string& link, const QString& failure);
    void reportProgress();
    void finish();
    void handOn(LinkKind kind, const BulkOutcome& outcome);

    DetailLoader& loader_;
    ReleaseModel& model_;
    SiteAddresses site_;
    TaskRunner& runner_;
    LinkSink& sink_;
    std::unique_ptr<Job> job_;
    const char* progressFormat_ = nullptr;
};

} // namespace pianta
