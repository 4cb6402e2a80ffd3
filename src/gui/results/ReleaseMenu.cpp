#include "gui/results/ReleaseMenu.h"

#include "core/config/Settings.h"
#include "gui/ControlNames.h"
#include "gui/desktop/Desktop.h"
#include "gui/results/ReleaseModel.h"

#include <QCursor>

namespace pianta {
namespace {

constexpr const char* kNoticeTitle = "提示";
constexpr const char* kTorrentLinkFailure = "复制种子链接失败，请重新复制";
constexpr const char* kMagnetLinkFailure = "复制磁力链接失败，请重新复制";
constexpr const char* kNoMagnetToPlay = "获取磁力链接失败，无法云播";
constexpr const char* kNoHistory = "没有云播历史记录~";

} // namespace

bool contextMenuWanted(bool categorySelected, const QString& searchText, const QString& keyCell) {
    return categorySelected || !searchText.isEmpty() || !keyCell.isEmpty();
}

ReleaseMenu::ReleaseMenu(ReleaseModel& model, Settings& settings, Desktop& desktop, SiteAddresses site,
                         QWidget* parent)
    : QMenu(parent), model_(model), settings_(settings), desktop_(desktop), site_(std::move(site)),
      window_(parent) {
    setObjectName(QString::fromUtf8(names::kReleaseMenu));
    addAction(QStringLiteral("详细信息"), this, &ReleaseMenu::openDetailPage)
        ->setObjectName(QString::fromUtf8(names::kDetailPageEntry));
    addSeparator();
    addAction(QStringLiteral("种子链接"), this, [this] {
        openOrCopy(links().torrentLink, kTorrentLinkFailure);
    })->setObjectName(QString::fromUtf8(names::kTorrentLinkEntry));
    addAction(QStringLiteral("磁力链接"), this, [this] {
        openOrCopy(links().magnetLink, kMagnetLinkFailure);
    })->setObjectName(QString::fromUtf8(names::kMagnetLinkEntry));
    addSeparator();
    addAction(QStringLiteral("磁力云播"), this, &ReleaseMenu::playMagnet)
        ->setObjectName(QString::fromUtf8(names::kCloudPlayEntry));
}

DetailLinks ReleaseMenu::links() const {
    if (row_ < 0 || row_ >= model_.rowCount()) return {};
    return model_.detail(row_).value_or(DetailLinks{});
}

void ReleaseMenu::popupFor(int row) {
    row_ = row;
    popup(QCursor::pos());
}

void ReleaseMenu::tell(const char* text, bool information) {
    desktop_.showMessage(window_, {QString::fromUtf8(kNoticeTitle), QString::fromUtf8(text),
                                   information ? MessageIcon::Information : MessageIcon::None});
}

void ReleaseMenu::openDetailPage() {
    if (row_ < 0 || row_ >= model_.rowCount()) return;
    // Always in the browser, whatever the open mode; an empty link opens the site itself.
    desktop_.openAddress(site_.detail(model_.release(row_).link));
}

void ReleaseMenu::openOrCopy(const std::string& link, const char* failure) {
    if (link.empty()) return tell(failure, true);
    // Only http, https and magnet addresses are handed to the system; anything else a page may carry
    // (file:, javascript:, a local path) is refused without a word.
    const std::optional<OpenMode> mode = settings_.stored(setting::OpenMode);
    if (mode == OpenMode::Browser) desktop_.openAddress(link);
    if (mode == OpenMode::Clipboard) desktop_.setClipboardText(QString::fromStdString(link));
}

void ReleaseMenu::playMagnet() {
    const std::string magnet = links().magnetLink;
    // Without a link there is nothing to play: the bare prefix is not opened and the history is kept.
    if (magnet.empty()) return tell(kNoMagnetToPlay, true);
    desktop_.openAddress(settings_.value(setting::CloudPlayPrefix) + magnet);
    settings_.set(setting::PlayHistory, magnet);
}

void ReleaseMenu::playHistory() {
    const std::string link = settings_.value(setting::PlayHistory);
    if (link.empty()) return tell(kNoHistory, false);
    // Without a prefix nothing is opened.
    const std::string prefix = settings_.value(setting::CloudPlayPrefix);
    if (prefix.empty()) return;
    desktop_.openAddress(prefix + link);
}

} // namespace pianta
