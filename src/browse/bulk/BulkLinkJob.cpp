#include "browse/bulk/BulkLinkJob.h"

#include "browse/ActionTexts.h"
#include "browse/bulk/LinkSink.h"
#include "browse/details/DetailLoader.h"
#include "browse/releases/ReleaseModel.h"
#include "core/async/Task.h"

namespace pianta {

struct BulkLinkJob::Job {
    LinkKind kind = LinkKind::Magnet;
    std::vector<BulkRow> rows;
    std::vector<int> modelRows; // the model's rows, while its page is the one they came from
    Generation::Stamp page = 0;
    int answered = 0;
    // The requests' context: destroyed, it takes what is still on its way with it.
    QObject requests;
    // A large job's outcome on its way from a worker.
    TaskHandle gathering;
};

namespace {

std::size_t linkBytes(const std::vector<BulkRow>& rows) {
    std::size_t bytes = 0;
    for (const BulkRow& row : rows)
        bytes += row.link.size();
    return bytes;
}

} // namespace

BulkLinkJob::BulkLinkJob(DetailLoader& loader, ReleaseModel& model, SiteAddresses site, TaskRunner& runner,
                         LinkSink& sink, QObject* parent)
    : QObject(parent), loader_(loader), model_(model), site_(std::move(site)), runner_(runner), sink_(sink) {}

BulkLinkJob::~BulkLinkJob() = default;

void BulkLinkJob::start(const std::vector<int>& rows, LinkKind kind) {
    job_.reset();
    if (rows.empty()) return;
    auto job = std::make_unique<Job>();
    job->kind = kind;
    job->page = model_.generation().current();
    for (const int row : rows) {
        if (row < 0 || row >= model_.rowCount()) continue;
        BulkRow& asked = job->rows.emplace_back();
        asked.name = model_.caption(row);
        asked.release = model_.release(row).link;
        asked.address = site_.detail(asked.release);
        job->modelRows.push_back(row);
    }
    if (job->rows.empty()) return;
    job_ = std::move(job);
    reportProgress();
    for (int i = 0; i < static_cast<int>(job_->rows.size()); ++i) {
        // The loader answers after this returns, from what it keeps or once the page has come.
        loader_.request(job_->rows[static_cast<std::size_t>(i)].address, &job_->requests,
                        [this, i](const DetailLoader::Detail& detail) {
                            const DetailLinks& links = detail.links;
                            const bool found = detail.failure.isEmpty();
                            if (found && model_.generation().isCurrent(job_->page))
                                model_.setDetail(job_->modelRows[static_cast<std::size_t>(i)], links);
                            answer(i, job_->kind == LinkKind::Magnet ? links.magnetLink : links.torrentLink,
                                   detail.failure);
                        });
    }
}

void BulkLinkJob::answer(int index, const std::string& link, const QString& failure) {
    BulkRow& row = job_->rows[static_cast<std::size_t>(index)];
    if (row.answered) return;
    row.answered = true;
    row.link = link;
    row.failure = failure;
    ++job_->answered;
    if (job_->answered < static_cast<int>(job_->rows.size())) return reportProgress();
    finish();
}

void BulkLinkJob::reportProgress() {
    const char* text = progressFormat_                  ? progressFormat_
                       : job_->kind == LinkKind::Magnet ? texts::kFetchingMagnetLinks
                                                        : texts::kFetchingTorrentLinks;
    emit progressed(QString::fromUtf8(text).arg(job_->answered).arg(job_->rows.size()));
}

void BulkLinkJob::finish() {
    const LinkKind kind = job_->kind;
    if (linkBytes(job_->rows) <= kLargestJobOnTheUiThread) return handOn(kind, bulkOutcome(job_->rows, kind));
    // Checked and joined on a worker; a cancel meanwhile still drops the job (and this with it).
    job_->gathering = runTask<BulkOutcome>(
        runner_, this, [rows = job_->rows, kind](std::stop_token) { return bulkOutcome(rows, kind); },
        [this, kind](TaskOutcome<BulkOutcome> gathered) {
            if (gathered.value) return handOn(kind, *gathered.value);
            // No thread or no memory for it: nothing is handed on, and the sink says why.
            job_.reset();
            emit ended();
            sink_.notTaken(kind, QString::fromStdString(gathered.error));
        });
}

void BulkLinkJob::handOn(LinkKind kind, const BulkOutcome& outcome) {
    job_.reset();
    emit ended();
    sink_.take(kind, outcome);
}

void BulkLinkJob::cancel() {
    if (!job_) return;
    job_.reset();
    emit ended();
    emit cancelled();
}

} // namespace pianta
