/*
 * Builds the menu once and re-aims it at each opening: popupFor() and actOn() set one row,
 * popupForRows() several, and rows_ being empty is what tells the two cases apart when an entry is
 * chosen. Entries for one row read their links from the model at that moment and go through
 * openOrCopy(), openDetailPage() or playMagnet(). Opening an address and saving a setting answer
 * through callbacks, so what is needed afterwards is captured by value. Confirmations and marks
 * are sent as signals only after the action worked, while failures go to a notice.
 */
#include "gui/results/ReleaseMenu.h"

#include "browse/ActionTexts.h"
#include "browse/bulk/BulkLinkJob.h"
#include "browse/releases/ReleaseModel.h"
#include "core/config/Settings.h"
#include "core/system/OpenableAddress.h"
#include "gui/ControlNames.h"
#include "gui/desktop/Desktop.h"

namespace pianta {
namespace {

constexpr const char* kTorrentLinkFailure = "复制种子链接失败，请重新复制";
constexpr const char* kMagnetLinkFailure = "复制磁力链接失败，请重新复制";
constexpr const char* kNoMagnetToPlay = "获取磁力链接失败，无法云播";
constexpr const char* kNoHistory = "没有云播历史记录~";
// The entries for several rows, with their number.
constexpr const char* kOpenPagesEntry = "打开 %1 个详细信息页";
constexpr const char* kCopyTorrentsEntry = "复制 %1 条种子链接";
constexpr const char* kCopyMagnetsEntry = "复制 %1 条磁力链接";
constexpr const char* kPushEntry = "推送到下载器";
constexpr const char* kPushRowsEntry = "推送 %1 条到下载器";
constexpr const char* kNoClientTip = "未设置下载器：请在设置页的“下载器”中选择下载器并保存";

// Filled by position, in the order of LinkTexts. These live as long as the program, which
// openOrCopy() relies on: its callback keeps a reference to them after the function has returned.
const ReleaseMenu::LinkTexts kTorrentTexts{texts::kTorrentLinkName,      kTorrentLinkFailure,
                                           texts::kOpenedTorrentLink,    texts::kCopiedTorrentLink,
                                           texts::kNotCopiedTorrentLink, MarkKind::TorrentOpened,
                                           MarkKind::TorrentCopied};
const ReleaseMenu::LinkTexts kMagnetTexts{
    texts::kMagnetLinkName,      kMagnetLinkFailure,     texts::kOpenedMagnetLink, texts::kCopiedMagnetLink,
    texts::kNotCopiedMagnetLink, MarkKind::MagnetOpened, MarkKind::MagnetCopied};

} // namespace

bool contextMenuWanted(bool categorySelected, const QString& searchText, const QString& keyCell) {
    return categorySelected || !searchText.isEmpty() || !keyCell.isEmpty();
}

ReleaseMenu::ReleaseMenu(ReleaseModel& model, Settings& settings, Desktop& desktop, SiteAddresses site,
                         BulkLinkJob& bulk, QWidget* parent)
    : QMenu(parent), model_(model), settings_(settings), desktop_(desktop), site_(std::move(site)),
      bulk_(bulk), window_(parent) {
    setObjectName(QString::fromUtf8(names::kReleaseMenu));
    // The lambda looks at rows_ when the entry is chosen, not now, so one action serves both
    // cases.
    detailEntry_ = addAction(QString(), this, [this] {
        if (rows_.empty()) return openDetailPage();
        openDetailPages(rows_);
    });
    detailEntry_->setObjectName(QString::fromUtf8(names::kDetailPageEntry));
    addSeparator();
    torrentEntry_ = addAction(QString(), this, [this] {
        if (rows_.empty()) return openOrCopy(links().torrentLink, kTorrentTexts);
        bulk_.start(rows_, LinkKind::Torrent);
    });
    torrentEntry_->setObjectName(QString::fromUtf8(names::kTorrentLinkEntry));
    magnetEntry_ = addAction(QString(), this, [this] {
        if (rows_.empty()) return openOrCopy(links().magnetLink, kMagnetTexts);
        bulk_.start(rows_, LinkKind::Magnet);
    });
    magnetEntry_->setObjectName(QString::fromUtf8(names::kMagnetLinkEntry));
    addSeparator();
    cloudPlayEntry_ = addAction(QStringLiteral("磁力云播"), this, &ReleaseMenu::playMagnet);
    cloudPlayEntry_->setObjectName(QString::fromUtf8(names::kCloudPlayEntry));
    addSeparator();
    pushEntry_ = addAction(QString(), this, [this] {
        if (!rows_.empty()) return emit pushRequested(rows_);
        // The list may have changed while the menu was open, so the row is checked again before it
        // is sent on.
        if (row_ >= 0 && row_ < model_.rowCount()) emit pushRequested({row_});
    });
    pushEntry_->setObjectName(QString::fromUtf8(names::kPushEntry));
    // The push entry says why it is off.
    setToolTipsVisible(true);
    // Most entries are made without a text; this gives them their names before the first opening.
    nameEntries(1);
}

void ReleaseMenu::nameEntries(int count) {
    const bool one = count == 1;
    detailEntry_->setText(one ? QStringLiteral("详细信息") : QString::fromUtf8(kOpenPagesEntry).arg(count));
    torrentEntry_->setText(one ? QStringLiteral("种子链接")
                               : QString::fromUtf8(kCopyTorrentsEntry).arg(count));
    magnetEntry_->setText(one ? QStringLiteral("磁力链接") : QString::fromUtf8(kCopyMagnetsEntry).arg(count));
    cloudPlayEntry_->setEnabled(one);
    pushEntry_->setText(one ? QString::fromUtf8(kPushEntry) : QString::fromUtf8(kPushRowsEntry).arg(count));
    // Read at each opening, so a client chosen in the settings since the last one turns the entry
    // on without a new menu.
    const bool clientSet = settings_.value(setting::ClientType) != ClientKind::None;
    pushEntry_->setEnabled(clientSet);
    pushEntry_->setToolTip(clientSet ? QString() : QString::fromUtf8(kNoClientTip));
}

DetailLinks ReleaseMenu::links() const {
    // A row that is unset (-1) or has left the model gives empty links, which the callers treat as
    // a missing link and report.
    if (row_ < 0 || row_ >= model_.rowCount()) return {};
    return model_.detail(row_).value_or(DetailLinks{});
}

void ReleaseMenu::popupFor(int row, QPoint at, const QString& detailFailure) {
    row_ = row;
    // Must be emptied, or the entries would still act on the rows of an earlier opening. popup()
    // returns at once, so the members carry the target until an entry is chosen.
    rows_.clear();
    detailFailure_ = detailFailure;
    nameEntries(1);
    popup(at);
}

void ReleaseMenu::popupForRows(const std::vector<int>& rows, QPoint at) {
    // Fewer than two rows open nothing and leave the previous target untouched; a single row
    // belongs to popupFor().
    if (rows.size() < 2) return;
    rows_ = rows;
    // No single row is meant now; -1 makes links() come back empty instead of answering for an old
    // row.
    row_ = -1;
    nameEntries(static_cast<int>(rows.size()));
    popup(at);
}

void ReleaseMenu::actOn(int row, MainAction action, const QString& detailFailure) {
    // Sets the same members as popupFor(), because the functions called below read the target from
    // them; only the popup is left out.
    row_ = row;
    rows_.clear();
    detailFailure_ = detailFailure;
    switch (action) {
    case MainAction::MagnetLink:
        return openOrCopy(links().magnetLink, kMagnetTexts);
    case MainAction::DetailPage:
        return openDetailPage();
    case MainAction::CloudPlay:
        return playMagnet();
    case MainAction::PushToClient:
        return emit pushRequested({row});
    case MainAction::Preview:
        return;
    }
}

void ReleaseMenu::tell(const char* text, bool information) {
    desktop_.showMessage(window_, {QString::fromUtf8(texts::kNoticeTitle), QString::fromUtf8(text),
                                   information ? MessageIcon::Information : MessageIcon::None});
}

void ReleaseMenu::tellNoLink(const char* text) {
    // The reason the detail page failed says more than the general text, so it comes first when
    // there is one.
    if (detailFailure_.isEmpty()) return tell(text, true);
    desktop_.showMessage(window_,
                         {QString::fromUtf8(texts::kNoticeTitle), detailFailure_, MessageIcon::Information});
}

// Unlike links(), this does not check row_: call it only after a range check or once links() has
// given a link, which proves the row exists.
std::string ReleaseMenu::release() const {
    return model_.release(row_).link;
}

void ReleaseMenu::open(const std::string& address, const char* what, std::function<void()> opened) {
    // The callback is moved into the lambda, so it lives until the desktop answers, and is dropped
    // unrun when the address was not opened.
    desktop_.openOrTell(window_, address, QString::fromUtf8(what), [opened = std::move(opened)](bool done) {
        if (done) opened();
    });
}

void ReleaseMenu::openDetailPage() {
    if (row_ < 0 || row_ >= model_.rowCount()) return;
    // Always in the browser, whatever the open mode; an empty link opens the site itself.
    open(site_.detail(release()), texts::kDetailPageName,
         [this] { emit confirmed(QString::fromUtf8(texts::kOpenedDetailPage)); });
}

void ReleaseMenu::openDetailPages(const std::vector<int>& rows) {
    std::vector<std::string> pages;
    for (const int row : rows)
        if (row >= 0 && row < model_.rowCount()) pages.push_back(site_.detail(model_.release(row).link));
    // Holds its own copy of the addresses, since the answer to the question may come after this
    // function has returned and the rows have changed.
    const auto openAll = [this, pages] { openPages(pages, 0); };
    // 10 pages are opened at once, 11 ask first.
    if (static_cast<int>(pages.size()) <= kMostPagesUnasked) return openAll();
    desktop_.ask(window_,
                 {QString::fromUtf8(texts::kNoticeTitle),
                  QString::fromUtf8(texts::kOpenManyPages).arg(pages.size()), MessageIcon::Information},
                 [openAll](bool yes) {
                     if (yes) openAll();
                 });
}

// Calls itself from the callback with opened raised by one. For three pages it runs with 0, 1 and
// 2, and at 3 equals the size and confirms 3; if the second page is refused, it stops and confirms
// 1.
void ReleaseMenu::openPages(std::vector<std::string> pages, int opened) {
    const auto confirmOpened = [this](int count) {
        // Nothing is confirmed when no page opened: the list was empty, or the first page was
        // refused and its notice has said so.
        if (count > 0) emit confirmed(QString::fromUtf8(texts::kOpenedDetailPages).arg(count));
    };
    if (static_cast<std::size_t>(opened) == pages.size()) return confirmOpened(opened);
    // One at a time, each once the one before has opened: the first page the system does not take
    // says why, and the rest, which would fail alike, are not tried.
    const std::string page = pages[static_cast<std::size_t>(opened)];
    // The address is passed from its own copy because the list is moved into the callback in this
    // same call; a reference into the list could be left empty.
    desktop_.openOrTell(window_, page, QString::fromUtf8(texts::kDetailPageName),
                        [this, pages = std::move(pages), opened, confirmOpened](bool done) mutable {
                            if (done) return openPages(std::move(pages), opened + 1);
                            confirmOpened(opened);
                        });
}

void ReleaseMenu::openOrCopy(const std::string& link, const LinkTexts& said) {
    // Checked before the open mode, so a row without a link is told as such even when no mode has
    // been chosen.
    if (link.empty()) return tellNoLink(said.missing);
    // stored() can come back empty, which here means no mode to go by: the user is told, and
    // nothing is opened or copied.
    const std::optional<OpenMode> mode = settings_.stored(setting::OpenMode);
    if (!mode) return tell(texts::kNoOpenMode, true);
    if (*mode == OpenMode::Browser) {
        // Confirmed and marked once the handler has opened it; the row may have left the page by then.
        open(link, said.name, [this, &said, release = release()] {
            emit confirmed(QString::fromUtf8(said.opened));
            emit marked(release, said.openedMark);
        });
        return;
    }
    // The clipboard takes what the browser would: a link a page made of a script, a local file or a
    // line break (which runs a command when pasted into a terminal) is refused and the user told why.
    if (const std::string refusal = addressRefusalReason(link); !refusal.empty())
        return desktop_.tell(window_, QString::fromUtf8(said.notCopied) + QString::fromStdString(refusal));
    desktop_.setClipboardText(QString::fromStdString(link));
    emit confirmed(QString::fromUtf8(said.copied));
    emit marked(release(), said.copiedMark);
}

bool ReleaseMenu::cloudPlayPrefixUsable(const std::string& prefix) {
    // An empty prefix passes, as playMagnet() can do without one; playHistory() can't, and turns
    // it away before calling this.
    if (prefix.empty() || isCloudPlayPrefix(prefix)) return true;
    tell(texts::kBadCloudPlayPrefix, true);
    return false;
}

void ReleaseMenu::playMagnet() {
    const std::string magnet = links().magnetLink;
    // Without a link there is nothing to play: the bare prefix is not opened and the history is kept.
    if (magnet.empty()) return tellNoLink(kNoMagnetToPlay);
    // Without a prefix the bare magnet link goes to whatever program handles magnet links.
    const std::string prefix = settings_.value(setting::CloudPlayPrefix);
    // The notice has already been shown by the check, so this only has to stop.
    if (!cloudPlayPrefixUsable(prefix)) return;
    // The history changes only when something was played.
    open(cloudPlayAddress(prefix, magnet), texts::kCloudPlayName, [this, magnet, release = release()] {
        emit confirmed(QString::fromUtf8(texts::kOpenedCloudPlay));
        emit marked(release, MarkKind::CloudPlayed);
        // Saved after the player was opened, and the answer comes later. A failed save is told,
        // but the confirmation and the mark stand, since the link was played.
        settings_.set(setting::PlayHistory, magnet, this, [this](SaveResult saved) {
            if (!saved)
                desktop_.tell(window_, QString::fromUtf8(texts::kPlayHistoryNotSaved) +
                                           QString::fromUtf8(saveFailureReason(saved.failure)));
        });
    });
}

// Needs no row. The checks run from history to prefix, so the first thing missing is the one told.
// Replaying sends no mark and leaves the history as it is.
void ReleaseMenu::playHistory() {
    const std::string link = settings_.value(setting::PlayHistory);
    if (link.empty()) return tell(kNoHistory, false);
    const std::string prefix = settings_.value(setting::CloudPlayPrefix);
    // Stricter than playMagnet(): without a prefix the link is not handed to the system's magnet
    // program.
    if (prefix.empty()) return tell(texts::kNoCloudPlayPrefix, true);
    if (!cloudPlayPrefixUsable(prefix)) return;
    open(cloudPlayAddress(prefix, link), texts::kPlayHistoryName,
         [this] { emit confirmed(QString::fromUtf8(texts::kOpenedPlayHistory)); });
}

} // namespace pianta
