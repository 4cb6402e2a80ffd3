/*
 * Sorts the answered rows of a job into links that may be handed on and rows left out with a
 * reason, and words the notice for the latter. Each row ends up on one side or the other. The
 * link, release and name of an accepted row are appended together, so one index finds the same row
 * in all three lists.
 */
#include "browse/bulk/BulkOutcome.h"

#include "browse/ActionTexts.h"
#include "core/system/OpenableAddress.h"

namespace pianta {
namespace {

// Between a left-out row's name and its reason, and after the names shown when there are more.
constexpr const char* kReasonOpen = "（";
constexpr const char* kReasonClose = "）";
constexpr const char* kMoreLeftOut = "……另有 %1 条";

QString leftOutRow(const BulkRow& row, const QString& reason) {
    return row.name + QString::fromUtf8(kReasonOpen) + reason + QString::fromUtf8(kReasonClose);
}

} // namespace

BulkOutcome bulkOutcome(const std::vector<BulkRow>& rows, LinkKind kind) {
    BulkOutcome outcome;
    for (const BulkRow& row : rows) {
        // The failure is looked at before the link, so a page that could not be read is not
        // reported as a page without a link.
        if (!row.failure.isEmpty()) {
            outcome.leftOut.append(leftOutRow(row, row.failure));
        } else if (row.link.empty()) {
            outcome.leftOut.append(leftOutRow(
                row,
                QString::fromUtf8(kind == LinkKind::Magnet ? texts::kNoMagnetLink : texts::kNoTorrentLink)));
        } else if (const std::string refusal = addressRefusalReason(row.link); !refusal.empty()) {
            // The clipboard takes what a single copy would: no script, local file or line break.
            outcome.leftOut.append(leftOutRow(row, QString::fromStdString(refusal)));
        } else {
            outcome.links.append(QString::fromStdString(row.link));
            outcome.linkedReleases.push_back(row.release);
            outcome.linkedNames.append(row.name);
        }
    }
    outcome.lines = outcome.links.join(QLatin1Char('\n'));
    return outcome;
}

QString leftOutNotice(const QStringList& leftOut, const char* heading) {
    QStringList lines{QString::fromUtf8(heading ? heading : texts::kLinksNotHad).arg(leftOut.size())};
    lines.append(leftOut.mid(0, kMostNamesInNotice));
    // With 25 rows left out the heading says 25, twenty rows follow and a last line counts the
    // other 5; with exactly 20 there is no such line.
    if (leftOut.size() > kMostNamesInNotice)
        lines.append(QString::fromUtf8(kMoreLeftOut).arg(leftOut.size() - kMostNamesInNotice));
    return lines.join(QLatin1Char('\n'));
}

} // namespace pianta
