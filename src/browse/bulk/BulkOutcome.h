#pragma once
// What a job over several rows comes to: each row as it was when the job began and what its detail
// page gave, and from them the links to hand on, in the rows' order, the releases they belong to and the
// rows left out, each named with why.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace pianta {

enum class LinkKind { Magnet, Torrent };

// One row of a job.
struct BulkRow {
    QString name;        // as the preview's caption names it
    std::string address; // its detail page
    bool answered = false;
    std::string link;    // the link asked for; empty when none came
    QString failure;     // why the detail page gave no links; empty when it did
    std::string release; // its link in the listing, which its marks are kept under
};

struct BulkOutcome {
    QStringList links;                       // that may be handed on (the clipboard takes them), in order
    std::vector<std::string> linkedReleases; // the release of each link
    QStringList linkedNames;                 // and its row's name
    QStringList leftOut;                     // each as "name（reason）"
    QString lines;                           // the links, one a line
};

// A notice taller than this many names would not fit a small screen.
inline constexpr int kMostNamesInNotice = 20;

// The rows' links, checked as a single copy checks one (no script, local file or line break).
BulkOutcome bulkOutcome(const std::vector<BulkRow>& rows, LinkKind kind);
// The notice for rows left out: their number (in heading, "%1 条获取失败：" unless given), then each on a
// line of its own, at most kMostNamesInNotice of them and the count of the others after.
QString leftOutNotice(const QStringList& leftOut, const char* heading = nullptr);

} // namespace pianta
