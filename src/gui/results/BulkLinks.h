#pragma once
// What the lists do with several rows at once: copy their magnet or torrent links, one a line in the
// order the rows show, and open their detail pages (asking first when there are many). The links come
// from each row's detail page, through the release loader (a page read before costs no request); the
// progress shows while they come ("获取磁力链接 7/20"), cancel() drops what is still on its way, and
// every row whose link could not be had is named in a notice with its reason.

#include "core/site/SiteAddresses.h"
#include "core/store/ReleaseMarks.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace pianta {

class Desktop;
class ReleaseLoader;
class ReleaseModel;

enum class LinkKind { Magnet, Torrent };

// One row of a copy, as it was when the copy began, and what its detail page gave.
struct BulkRow {
    QString name;        // as the preview's caption names it
    std::string address; // its detail page
    bool answered = false;
    std::string link;    // the link asked for; empty when none came
    QString failure;     // why the detail page gave no links; empty when it did
    std::string release; // its link in the listing, which its marks are kept under
};

// What a copy of rows comes to: the links that may go on the clipboard, in the rows' order, the
// releases they belong to, and the rows left out, each as "name（reason）".
struct BulkOutcome {
    QStringList links;
    std::vector<std::string> copiedReleases;
    QStringList leftOut;
};
BulkOutcome bulkOutcome(const std::vector<BulkRow>& rows, LinkKind kind);
// The notice for rows left out: their number, then each on a line of its own, at most
// kMostNamesInNotice of them and the count of the others after.
QString leftOutNotice(const QStringList& leftOut);

class BulkLinks : public QObject {
    Q_OBJECT

  public:
    // A notice taller than this many names would not fit a small screen.
    static constexpr int kMostNamesInNotice = 20;
    // Links of more bytes than this together are checked and joined on a worker, the window answering
    // meanwhile: a page of fifty rows is some 20 KB, its most (links of 4 KB each, 10,000 rows) 120 MB.
    static constexpr std::size_t kLargestCopyOnTheUiThread = 1u << 20;
    // More detail pages than this at once are opened only when the user says so.
    static constexpr int kMostPagesUnasked = 10;

    BulkLinks(ReleaseLoader& loader, ReleaseModel& model, Desktop& desktop, SiteAddresses site,
              QWidget* window);
    ~BulkLinks() override;

    // Copies the links of the model's rows, given in the order they show. A copy under way gives way.
    void copy(const std::vector<int>& rows, LinkKind kind);
    // Opens the detail pages of the rows in the browser, after asking when there are more than
    // kMostPagesUnasked.
    void openDetailPages(const std::vector<int>& rows);
    // Drops the copy under way: nothing goes on the clipboard.
    void cancel();
    bool running() const { return job_ != nullptr; }

  signals:
    // How far the copy has come ("获取磁力链接 7/20").
    void progressed(const QString& text);
    // A copy ended (all its rows answered) or was cancelled.
    void ended();
    // A short confirmation of what was done ("已复制 3 条磁力链接", "已取消获取链接").
    void confirmed(const QString& text);
    // The link of release (its link in the listing) went on the clipboard.
    void copied(const std::string& release, pianta::MarkKind kind);

  private:
    // Opens pages[opened] and those after it (the ones before are open), one once the one before has
    // opened, then confirms how many were opened.
    void openPages(std::vector<std::string> pages, int opened);
    struct Job;
    struct Clipboard;
    void answer(int index, const std::string& link, const QString& failure);
    void reportProgress();
    void finish();
    void deliver(Clipboard clipboard);

    ReleaseLoader& loader_;
    ReleaseModel& model_;
    Desktop& desktop_;
    SiteAddresses site_;
    QWidget* window_;
    std::unique_ptr<Job> job_;
};

} // namespace pianta
