/*
 * Takes a push through three stages: links_ gathers the rows' links and hands them to take(), the
 * connection gives a session, and one background call sends all links at once. The answer is
 * turned into a summary, the releases to mark and the rows that did not go. Every stage can be
 * dropped by itself, and running_ spans all three. A push that gets past its start and is not
 * dropped finishes through endWith(), whichever stage it stops at.
 */
#include "browse/bulk/ClientPushJob.h"

#include "browse/ActionTexts.h"
#include "core/clients/PushSummary.h"

#include <algorithm>

namespace pianta {
namespace {

constexpr const char* kReasonOpen = "（";
constexpr const char* kReasonClose = "）";
// Where a summary's first words end: before the counts that follow, before a reason.
constexpr const char* kClauseBreak = "，";
constexpr const char* kReasonBreak = "：";

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString pushFailed(const QString& reason) {
    return QString::fromUtf8(texts::kPushFailed) + reason;
}

} // namespace

// Joins three lists by index: link i of the outcome, its name and release, and the client's answer
// i. Rows that had no link are added after them as failed, so the summary counts them as well.
PushResult pushResult(const BulkOutcome& outcome, const ClientReach& reach, const AddReport& report) {
    PushResult result;
    // One outcome a row sent; a row the client did not answer for is failed as the client as a whole.
    AddReport rows;
    rows.connection = report.connection;
    // The hint is added to the message before the loop, because rows without an answer of their
    // own take their reason from it.
    if (reach.secretMissing && report.connection.fault == ClientFault::WrongSecret)
        rows.connection.message += texts::kSetClientSecret;
    for (qsizetype i = 0; i < outcome.links.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The report may hold fewer answers than links were sent: with 5 links and 3 answers, rows
        // 3 and 4 fail with the connection's message.
        LinkOutcome row = at < report.links.size() ? report.links[at]
                                                   : LinkOutcome{AddStatus::Failed, rows.connection.message};
        if (row.status == AddStatus::Failed) {
            row.reason = (outcome.linkedNames.value(i) + QString::fromUtf8(kReasonOpen) + text(row.reason) +
                          QString::fromUtf8(kReasonClose))
                             .toStdString();
            result.notPushed.append(text(row.reason));
        } else {
            // Any status but Failed lands here, so a release the client had already is marked just
            // like one newly added.
            result.inClient.push_back(outcome.linkedReleases[at]);
        }
        rows.links.push_back(std::move(row));
    }
    for (const QString& leftOut : outcome.leftOut) {
        rows.links.push_back({AddStatus::Failed, leftOut.toStdString()});
        result.notPushed.append(leftOut);
    }
    result.summary = text(pushSummaryText(rows, reach.choice.config.kind));
    return result;
}

QString pushHeadline(const QString& summary) {
    const qsizetype comma = summary.indexOf(QString::fromUtf8(kClauseBreak));
    const qsizetype colon = summary.indexOf(QString::fromUtf8(kReasonBreak));
    qsizetype end = summary.size();
    // The earlier of the two marks wins, and a mark that is absent gives -1 and is passed over.
    // "已推送 18 条到 qBittorrent，2 条已在下载器中" is cut before its "，".
    for (const qsizetype at : {comma, colon})
        if (at >= 0) end = std::min(end, at);
    return summary.left(end);
}

ClientPushJob::ClientPushJob(DetailLoader& loader, ReleaseModel& model, SiteAddresses site,
                             TaskRunner& runner, ClientConnection& connection, QObject* parent)
    : QObject(parent), runner_(runner), connection_(connection),
      links_(loader, model, std::move(site), runner, *this) {
    links_.setProgressFormat(texts::kPushProgress);
    connect(&links_, &BulkLinkJob::progressed, this, &ClientPushJob::progressed);
}

ClientPushJob::~ClientPushJob() = default;

void ClientPushJob::start(const std::vector<int>& rows) {
    // Whichever stage the old push is in, its answer must not arrive in the new one, so all three
    // are dropped. Unlike cancel(), this emits neither ended() nor cancelled().
    if (running_) {
        links_.cancel();
        reaching_.reset();
        sending_.cancel();
        running_ = false;
    }
    if (rows.empty()) return;
    // No client, or one no push can reach: said at once, no detail page asked for.
    if (const std::string problem = connection_.problem(); !problem.empty())
        return emit confirmed(pushFailed(text(problem)));
    running_ = true;
    // Counts the rows asked for, not the links found; endWith() uses it to tell a single row from
    // a selection.
    rows_ = rows.size();
    const bool torrent = connection_.choice().link == ClientLinkKind::Torrent;
    links_.start(rows, torrent ? LinkKind::Torrent : LinkKind::Magnet);
    // None of the rows is on show any more.
    if (!links_.running()) running_ = false;
}

void ClientPushJob::take(LinkKind, const BulkOutcome& outcome) {
    // With nothing to send, the first left-out row gives the reason in the status bar and the
    // keyring is not asked.
    if (outcome.links.isEmpty()) return endWith(pushFailed(outcome.leftOut.value(0)), outcome.leftOut);
    // Must exist before reach() is called, which may answer at once when the session is already
    // made. Destroying it is how start() and cancel() drop a keyring answer still to come.
    reaching_ = std::make_unique<QObject>();
    connection_.reach(reaching_.get(), [this, outcome](ClientReach reach) {
        reaching_.reset();
        send(reach, outcome);
    });
}

void ClientPushJob::notTaken(LinkKind, const QString& reason) {
    endWith(pushFailed(reason));
}

void ClientPushJob::send(const ClientReach& reach, const BulkOutcome& outcome) {
    if (!reach.session) return endWith(pushFailed(text(reach.problem)));
    emit progressed(QString::fromUtf8(texts::kPushSending)
                        .arg(outcome.links.size())
                        .arg(text(std::string(clientName(reach.choice.config.kind)))));
    std::vector<std::string> links;
    links.reserve(static_cast<std::size_t>(outcome.links.size()));
    for (const QString& link : outcome.links)
        links.push_back(link.toStdString());
    // The handle is what start() and cancel() stop the call by. The lambda copies reach and
    // outcome, as both references may be gone when the answer comes.
    sending_ =
        addLinksInBackground(runner_, this, reach.session, std::move(links), reach.choice.options,
                             [this, reach, outcome](AddReport report) { answered(reach, outcome, report); });
}

void ClientPushJob::answered(const ClientReach& reach, const BulkOutcome& outcome, const AddReport& report) {
    const PushResult result = pushResult(outcome, reach, report);
    // The marks go out before endWith(), so listeners to ended() and confirmed() find them already
    // announced.
    for (const std::string& release : result.inClient)
        emit pushed(release, MarkKind::Pushed);
    // The client as a whole failed: the one reason says it for every row.
    const bool oneReason = !report.connection.ok() && result.inClient.empty();
    // If the connection failed after some rows got in, the list is kept, since the rows then
    // differ in how they fared.
    endWith(result.summary, oneReason ? QStringList() : result.notPushed);
}

void ClientPushJob::endWith(const QString& text, const QStringList& notPushed) {
    // Cleared before the signals, so a slot of ended() sees running() as false.
    running_ = false;
    emit ended();
    emit confirmed(text);
    if (rows_ > 1 && !notPushed.isEmpty())
        emit rowsNotPushed(leftOutNotice(notPushed, texts::kRowsNotPushed));
}

// Does nothing when no push is under way, so ended() and cancelled() are not emitted for an idle
// job. Otherwise all stages are dropped without asking which one is active, and confirmed() is not
// emitted.
void ClientPushJob::cancel() {
    if (!running_) return;
    links_.cancel();
    reaching_.reset();
    sending_.cancel();
    running_ = false;
    emit ended();
    emit cancelled();
}

} // namespace pianta
