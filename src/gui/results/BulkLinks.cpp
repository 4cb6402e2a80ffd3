#include "gui/results/BulkLinks.h"

#include "core/async/Task.h"
#include "core/system/OpenableAddress.h"
#include "gui/ActionTexts.h"
#include "gui/browse/ReleaseLoader.h"
#include "gui/desktop/Desktop.h"
#include "gui/results/ReleaseModel.h"

#include <QWidget>

namespace pianta {
namespace {

// Between a left-out row's name and its reason, and after the names shown when there are more.
constexpr const char* kReasonOpen = "（";
constexpr const char* kReasonClose = "）";
constexpr const char* kMoreLeftOut = "……另有 %1 条";

QString leftOutRow(const BulkRow& row, const QString& reason) {
    return row.name + QString::fromUtf8(kReasonOpen) + reason + QString::fromUtf8(kReasonClose);
}

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Each row ends up either in links or in leftOut, in the rows' order. The failure is tested first
// because a failed load can have an empty link too, and its own reason says more than "no link".
// links and copiedReleases grow together, so entry i of one belongs to entry i of the other.
BulkOutcome bulkOutcome(const std::vector<BulkRow>& rows, LinkKind kind) {
    BulkOutcome outcome;
    for (const BulkRow& row : rows) {
        if (!row.failure.isEmpty()) {
            outcome.leftOut.append(leftOutRow(row, row.failure));
        } else if (row.link.empty()) {
            outcome.leftOut.append(leftOutRow(
                row, fromUtf8(kind == LinkKind::Magnet ? texts::kNoMagnetLink : texts::kNoTorrentLink)));
        } else if (const std::string refusal = addressRefusalReason(row.link); !refusal.empty()) {
            // The clipboard takes what a single copy would: no script, local file or line break.
            outcome.leftOut.append(leftOutRow(row, QString::fromStdString(refusal)));
        } else {
            outcome.links.append(QString::fromStdString(row.link));
            outcome.copiedReleases.push_back(row.release);
        }
    }
    return outcome;
}

// The first line counts all the rows left out, not just those named. With three more than
// kMostNamesInNotice, that many names follow and the last line gives 3.
QString leftOutNotice(const QStringList& leftOut) {
    QStringList lines{fromUtf8(texts::kLinksNotHad).arg(leftOut.size())};
    lines.append(leftOut.mid(0, BulkLinks::kMostNamesInNotice));
    if (leftOut.size() > BulkLinks::kMostNamesInNotice)
        lines.append(fromUtf8(kMoreLeftOut).arg(leftOut.size() - BulkLinks::kMostNamesInNotice));
    return lines.join(QLatin1Char('\n'));
}

struct BulkLinks::Job {
    LinkKind kind = LinkKind::Magnet;
    std::vector<BulkRow> rows;
    std::vector<int> modelRows; // the model's rows, while its page is the one they came from
    int generation = 0;
    int answered = 0;
    // The requests' context: destroyed, it takes what is still on its way with it.
    QObject requests;
    // A large copy's clipboard text on its way from a worker.
    TaskHandle building;
};

// What a finished copy puts on the clipboard, and what it tells.
struct BulkLinks::Clipboard {
    LinkKind kind = LinkKind::Magnet;
    BulkOutcome outcome;
    QString text; // the links, one a line
};

namespace {

std::size_t linkBytes(const std::vector<BulkRow>& rows) {
    std::size_t bytes = 0;
    for (const BulkRow& row : rows)
        bytes += row.link.size();
    return bytes;
}

} // namespace

BulkLinks::BulkLinks(ReleaseLoader& loader, ReleaseModel& model, Desktop& desktop, SiteAddresses site,
                     QWidget* window)
    : QObject(window), loader_(loader), model_(model), desktop_(desktop), site_(std::move(site)),
      window_(window) {}

BulkLinks::~BulkLinks() = default;

// Starting a copy ends the one before it without a notice, even when rows turns out empty. Rows
// outside the model are skipped; a row given twice is asked for twice.
void BulkLinks::copy(const std::vector<int>& rows, LinkKind kind) {
    job_.reset();
    if (rows.empty()) return;
    auto job = std::make_unique<Job>();
    job->kind = kind;
    job->generation = model_.generation();
    for (const int row : rows) {
        if (row < 0 || row >= model_.rowCount()) continue;
        BulkRow& asked = job->rows.emplace_back();
        // Name and release are taken now, so the result does not depend on what the model holds
        // when the answers come.
        asked.name = model_.caption(row);
        asked.release = model_.release(row).link;
        asked.address = site_.detail(asked.release);
        job->modelRows.push_back(row);
    }
    if (job->rows.empty()) return;
    job_ = std::move(job);
    reportProgress();
    // The condition reads job_, which the last answer empties, so the loop relies on no answer
    // arriving while it runs.
    for (int i = 0; i < static_cast<int>(job_->rows.size()); ++i) {
        // The loader answers after this returns, from what it keeps or once the page has come.
        loader_.requestDetail(
            job_->rows[static_cast<std::size_t>(i)].address, &job_->requests,
            [this, i](const ReleaseLoader::Detail& detail) {
                const DetailLinks& links = detail.links;
                const bool found = detail.failure.isEmpty();
                // If the model has moved to another generation, the row number may mean another
                // release. The link still counts for the clipboard, but the model is left alone.
                if (found && job_->generation == model_.generation())
                    model_.setDetail(job_->modelRows[static_cast<std::size_t>(i)], links);
                answer(i, job_->kind == LinkKind::Magnet ? links.magnetLink : links.torrentLink,
                       detail.failure);
            });
    }
}

// Takes one row's answer; a second one for the same row is ignored, so the count cannot run ahead.
// Of three rows, the first two answers report progress and the third finishes instead.
void BulkLinks::answer(int index, const std::string& link, const QString& failure) {
    BulkRow& row = job_->rows[static_cast<std::size_t>(index)];
    if (row.answered) return;
    row.answered = true;
    row.link = link;
    row.failure = failure;
    ++job_->answered;
    if (job_->answered < static_cast<int>(job_->rows.size())) return reportProgress();
    finish();
}

void BulkLinks::reportProgress() {
    const char* text =
        job_->kind == LinkKind::Magnet ? texts::kFetchingMagnetLinks : texts::kFetchingTorrentLinks;
    emit progressed(fromUtf8(text).arg(job_->answered).arg(job_->rows.size()));
}

void BulkLinks::finish() {
    const auto build = [](const std::vector<BulkRow>& rows, LinkKind kind) {
        Clipboard clipboard{kind, bulkOutcome(rows, kind), {}};
        clipboard.text = clipboard.outcome.links.join(QLatin1Char('\n'));
        return clipboard;
    };
    if (linkBytes(job_->rows) <= kLargestCopyOnTheUiThread) return deliver(build(job_->rows, job_->kind));
    // Checked and joined on a worker; Esc meanwhile still drops the copy (and this with it).
    job_->building = runTask<Clipboard>(
        loader_.runner(), this,
        [build, rows = job_->rows, kind = job_->kind](std::stop_token) { return build(rows, kind); },
        [this](TaskOutcome<Clipboard> built) {
            if (built.value) return deliver(std::move(*built.value));
            // No thread or no memory for it: nothing is copied, and the user is told why.
            const LinkKind kind = job_->kind;
            job_.reset();
            emit ended();
            desktop_.tell(window_, fromUtf8(kind == LinkKind::Magnet ? texts::kNotCopiedMagnetLink
                                                                     : texts::kNotCopiedTorrentLink) +
                                       QString::fromStdString(built.error));
        });
}

void BulkLinks::deliver(Clipboard clipboard) {
    job_.reset();
    const BulkOutcome& outcome = clipboard.outcome;
    emit ended();
    if (!outcome.links.isEmpty()) {
        desktop_.setClipboardText(clipboard.text);
        const char* copied =
            clipboard.kind == LinkKind::Magnet ? texts::kCopiedMagnetLinks : texts::kCopiedTorrentLinks;
        emit confirmed(fromUtf8(copied).arg(outcome.links.size()));
        const MarkKind mark =
            clipboard.kind == LinkKind::Magnet ? MarkKind::MagnetCopied : MarkKind::TorrentCopied;
        for (const std::string& release : outcome.copiedReleases)
            emit this->copied(release, mark);
    }
    if (!outcome.leftOut.isEmpty()) desktop_.tell(window_, leftOutNotice(outcome.leftOut));
}

// Without a job nothing is emitted, so a late cancel does not announce itself.
void BulkLinks::cancel() {
    if (!job_) return;
    job_.reset();
    emit ended();
    emit confirmed(fromUtf8(texts::kFetchCancelled));
}

void BulkLinks::openDetailPages(const std::vector<int>& rows) {
    std::vector<std::string> pages;
    for (const int row : rows)
        if (row >= 0 && row < model_.rowCount()) pages.push_back(site_.detail(model_.release(row).link));
    const auto openAll = [this, pages] { openPages(pages, 0); };
    if (static_cast<int>(pages.size()) <= kMostPagesUnasked) return openAll();
    desktop_.ask(window_,
                 {fromUtf8(texts::kNoticeTitle), fromUtf8(texts::kOpenManyPages).arg(pages.size()),
                  MessageIcon::Information},
                 [openAll](bool yes) {
                     if (yes) openAll();
                 });
}

void BulkLinks::openPages(std::vector<std::string> pages, int opened) {
    if (static_cast<std::size_t>(opened) == pages.size()) {
        if (opened > 0) emit confirmed(fromUtf8(texts::kOpenedDetailPages).arg(opened));
        return;
    }
    // One at a time, each once the one before has opened: the first page the system does not take
    // says why, and the rest, which would fail alike, are not tried.
    const std::string page = pages[static_cast<std::size_t>(opened)];
    desktop_.openOrTell(window_, page, fromUtf8(texts::kDetailPageName),
                        [this, pages = std::move(pages), opened](bool done) mutable {
                            if (done) return openPages(std::move(pages), opened + 1);
                            if (opened > 0) emit confirmed(fromUtf8(texts::kOpenedDetailPages).arg(opened));
                        });
}

} // namespace pianta
