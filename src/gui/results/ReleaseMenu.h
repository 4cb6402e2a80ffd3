#pragma once
// The context menu "菜单" of the result lists and what its entries do with the release they were opened
// for: its detail page in the browser; its torrent and magnet links opened or copied as the open mode
// says; its magnet link played through the cloud-play service, which becomes the play history. The
// play-history button replays that link. Opened for several rows, it acts on them all: their links are
// gathered by a job over the rows (BulkLinkJob), their detail pages opened one after the other (asking
// first when there are many); "推送到下载器" asks for them to be pushed (ClientPushJob). Each action done is
// confirmed (confirmed(), for the status bar); each one that could not be done is told in a notice, with the
// reason.

#include "core/config/SettingRules.h"
#include "core/parse/DetailLinks.h"
#include "core/site/SiteAddresses.h"
#include "core/store/ReleaseMarks.h"

#include <QMenu>

#include <functional>
#include <string>
#include <vector>

namespace pianta {

class BulkLinkJob;
class Desktop;
class ReleaseModel;
class Settings;

// Whether a right click on a row fetches its links and opens the menu: when a category is selected,
// or the search box holds any text (blanks count), or the row's year (whole name) cell is not empty.
bool contextMenuWanted(bool categorySelected, const QString& searchText, const QString& keyCell);

class ReleaseMenu : public QMenu {
    Q_OBJECT

  public:
    // More detail pages than this at once are opened only when the user says so.
    static constexpr int kMostPagesUnasked = 10;

    ReleaseMenu(ReleaseModel& model, Settings& settings, Desktop& desktop, SiteAddresses site,
                BulkLinkJob& bulk, QWidget* parent);

    // Pops the menu up at at (on the screen) for a row whose detail links are in the model;
    // detailFailure: why its detail page gave none, which the link entries then tell instead of a copy
    // failure.
    void popupFor(int row, QPoint at, const QString& detailFailure = {});
    // Pops the menu up at at for several rows (the model's, in the order they show): it opens their
    // detail pages and copies their links, whatever the open mode; cloud play is for one row.
    void popupForRows(const std::vector<int>& rows, QPoint at);
    // The play-history button.
    void playHistory();
    // What Enter or a double-click on a row does, as an entry of the menu would (a preview is not the
    // menu's); the magnet link and cloud play need the row's detail links in the model, and
    // detailFailure, as for popupFor, says why there are none.
    void actOn(int row, MainAction action, const QString& detailFailure = {});

    // What an entry for one kind of link says.
    struct LinkTexts {
        const char* name;    // what a notice calls it ("磁力链接")
        const char* missing; // the row has no such link
        const char* opened;  // confirmations
        const char* copied;
        const char* notCopied; // the start of the notice for a refused link
        MarkKind openedMark;
        MarkKind copiedMark;
    };

  signals:
    // A short confirmation of what was done ("已复制磁力链接").
    void confirmed(const QString& text);
    // The user did kind to a release, known by its link in the listing (a link copied or opened, a
    // cloud play).
    void marked(const std::string& release, pianta::MarkKind kind);
    // The entry "推送到下载器" for the rows (the model's, in the order they show).
    void pushRequested(const std::vector<int>& rows);

  private:
    // The entries' texts for one row, or for count rows; the push entry off, with why, without a client.
    void nameEntries(int count);
    // The detail links of the row the menu is open for; empty ones before or without its detail page.
    DetailLinks links() const;
    // The link in the listing of the release of the row the menu is for.
    std::string release() const;
    // Opens address with the system's handler; opened runs once it has opened it. Where it did not, a
    // notice says why, calling it what.
    void open(const std::string& address, const char* what, std::function<void()> opened);
    void openDetailPage();
    // The detail pages of several rows in the browser, after asking when there are more than
    // kMostPagesUnasked.
    void openDetailPages(const std::vector<int>& rows);
    // Opens pages[opened] and those after it (the ones before are open), one once the one before has
    // opened, then confirms how many were opened.
    void openPages(std::vector<std::string> pages, int opened);
    void openOrCopy(const std::string& link, const LinkTexts& said);
    // Whether a magnet link can be appended to the prefix; tells the user when not.
    bool cloudPlayPrefixUsable(const std::string& prefix);
    void playMagnet();
    void tell(const char* text, bool information);
    // Tells why the detail page gave no links, else text.
    void tellNoLink(const char* text);

    ReleaseModel& model_;
    Settings& settings_;
    Desktop& desktop_;
    SiteAddresses site_;
    BulkLinkJob& bulk_;
    QWidget* window_;
    QAction* detailEntry_ = nullptr;
    QAction* torrentEntry_ = nullptr;
    QAction* magnetEntry_ = nullptr;
    QAction* cloudPlayEntry_ = nullptr;
    QAction* pushEntry_ = nullptr;
    int row_ = -1;
    std::vector<int> rows_; // several rows; empty while the menu is for one
    QString detailFailure_;
};

} // namespace pianta
