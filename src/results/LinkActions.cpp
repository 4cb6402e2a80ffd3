/*
 * Carries out the link commands on the current row and on the links stored by the last detail
 * fetch. The torrent and magnet actions share OpenOrCopy, which reports an empty link or acts by
 * OpenMode, the value that OpenModeRadioChanged sets. OpenDetailPage reads the row's link cell
 * directly, so it needs no earlier fetch.
 */
#include "results/LinkActions.h"

#include "results/ListLayout.h"
#include "platform/Desktop.h"
#include "results/ResultLists.h"

namespace pianta {
namespace {

constexpr const char* kNoticeTitle = "提示";
constexpr const char* kTorrentLinkFailure = "复制种子链接失败，请重新复制";
constexpr const char* kMagnetLinkFailure = "复制磁力链接失败，请重新复制";

void OpenOrCopy(ProgramContext& program, const std::string& link, const char* failure) {
    if (link.empty()) {
        program.desktop.ShowMessage(program.ui.主窗口, kNoticeTitle, failure, MessageIcon::Information);
        return;
    }
    // Only http, https and magnet addresses are handed to the system; anything else a page may carry
    // (file:, javascript:, a local path) is refused without a word.
    if (program.state.OpenMode == "1") program.desktop.OpenAddress(link);
    // The clipboard takes the link as it is; the scheme check belongs to OpenAddress and applies
    // only to opening.
    if (program.state.OpenMode == "2") program.desktop.SetClipboardText(link);
}

} // namespace

void OpenDetailPage(ProgramContext& program) {
    QString link;
    if (program.state.DisplayMode == "1")
        link = CurrentRowCell(program.ui.超级列表框_默认, static_cast<int>(DefaultColumn::Link));
    else if (program.state.DisplayMode == "2")
        link = CurrentRowCell(program.ui.超级列表框_普通, static_cast<int>(NormalColumn::Link));
    else
        return;
    program.desktop.OpenAddress(program.settings.siteBaseUrl + link.toStdString());
}

void TorrentLinkAction(ProgramContext& program) {
    OpenOrCopy(program, program.state.TorrentLink, kTorrentLinkFailure);
}

void MagnetLinkAction(ProgramContext& program) {
    OpenOrCopy(program, program.state.MagnetLink, kMagnetLinkFailure);
}

void OpenModeRadioChanged(ProgramContext& program) {
    MainControls& ui = program.ui;
    // With neither button checked, both tests fail and OpenMode keeps its former value.
    if (ui.单选框_浏览器->isChecked()) {
        ui.单选框_复制->setChecked(false);
        program.state.OpenMode = "1";
    }
    if (ui.单选框_复制->isChecked()) {
        ui.单选框_浏览器->setChecked(false);
        program.state.OpenMode = "2";
    }
}

} // namespace pianta
