/*
 * Puts the links a bulk job gathered on the clipboard, then signals the confirmation and a mark
 * for each linked release.
 */
#include "gui/results/ClipboardSink.h"

#include "browse/ActionTexts.h"
#include "gui/desktop/Desktop.h"

namespace pianta {

ClipboardSink::ClipboardSink(Desktop& desktop, QWidget* window, QObject* parent)
    : QObject(parent), desktop_(desktop), window_(window) {}

void ClipboardSink::take(LinkKind kind, const BulkOutcome& outcome) {
    // With no links the clipboard keeps what it held and nothing is confirmed or marked; the
    // notice below can still follow.
    if (!outcome.links.isEmpty()) {
        desktop_.setClipboardText(outcome.lines);
        const char* copiedText =
            kind == LinkKind::Magnet ? texts::kCopiedMagnetLinks : texts::kCopiedTorrentLinks;
        emit confirmed(QString::fromUtf8(copiedText).arg(outcome.links.size()));
        const MarkKind mark = kind == LinkKind::Magnet ? MarkKind::MagnetCopied : MarkKind::TorrentCopied;
        for (const std::string& release : outcome.linkedReleases)
            emit copied(release, mark);
    }
    // Independent of the block above: a job that copied some rows and left out others gives both a
    // confirmation and a notice.
    if (!outcome.leftOut.isEmpty()) desktop_.tell(window_, leftOutNotice(outcome.leftOut));
}

void ClipboardSink::notTaken(LinkKind kind, const QString& reason) {
    desktop_.tell(window_, QString::fromUtf8(kind == LinkKind::Magnet ? texts::kNotCopiedMagnetLink
                                                                      : texts::kNotCopiedTorrentLink) +
                               reason);
}

} // namespace pianta
