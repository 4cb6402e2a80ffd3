/*
 * Runs a keyword search as one fixed sequence: claim the load, build the search address, load the
 * list, refresh the page label, page count and paging buttons, then lock the search button.
 * NavMode and SearchUrl stay behind in the shared state, where the paging buttons later find the
 * listing they page through.
 */
#include "site/KeywordSearch.h"

#include "platform/Desktop.h"
#include "results/LoadGuard.h"
#include "site/Countdown.h"
#include "site/ListLoader.h"
#include "core/site/SiteAddresses.h"

#include <QTreeWidget>

namespace pianta {
namespace {

constexpr int kCooldownSteps = 10;
constexpr const char* kSearchCaption = "搜索";
constexpr const char* kNoticeTitle = "提示";
constexpr const char* kNoKeyword = "请输入关键字再点击搜索";
constexpr const char* kNothingFound = "没有相关内容";
// The year in the default list, the release name in the normal list.
constexpr int kFirstRowCheckColumn = 2;

// Column 2 of the first row of the list on show.
QString FirstRowCheckCell(const MainControls& ui) {
    // isHidden looks at the list's own hidden flag, so the choice holds even while the main window
    // is not visible.
    const QTreeWidget* shown = ui.超级列表框_默认->isHidden() ? ui.超级列表框_普通 : ui.超级列表框_默认;
    const QTreeWidgetItem* first = shown->topLevelItem(0);
    // A list without rows and a first row with an empty cell both give the empty text, which
    // RunSearch takes as nothing found.
    return first ? first->text(kFirstRowCheckColumn) : QString();
}

void DisablePagingButtons(MainControls& ui) {
    for (QPushButton* button : {ui.按钮_首页, ui.按钮_上一页, ui.按钮_尾页, ui.按钮_下一页})
        button->setEnabled(false);
}

} // namespace

void RunSearch(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) return;
    MainControls& ui = program.ui;
    AppState& state = program.state;
    // The keyword as typed, blanks included.
    const QString keyword = ui.编辑框_搜索->text();
    if (keyword.isEmpty()) {
        program.desktop.ShowMessage(ui.主窗口, kNoticeTitle, kNoKeyword, MessageIcon::None);
        return;
    }
    // Set only after the keyword check, so an empty box leaves paging through the previous listing
    // intact.
    state.NavMode = 2;
    const QByteArray utf8 = keyword.toUtf8();
    state.SearchUrl =
        SiteAddresses(program.settings.siteBaseUrl).search(std::string_view(utf8.constData(), utf8.size()));
    state.CurrentListUrl = state.SearchUrl;
    const ListLoad load = LoadList(program);
    if (load.abandoned) return;
    if (FirstRowCheckCell(ui).isEmpty()) {
        DisablePagingButtons(ui);
        program.desktop.ShowMessage(ui.主窗口, kNoticeTitle, kNothingFound, MessageIcon::None);
    }
    ShowCurrentPage(program, load);
    // Must come before ResetPagingButtons, which decides by the PageCountText written here.
    readPageCount(program);
    ResetPagingButtons(program);
    StartSearchCooldown(program);
}

void SearchEnterPressed(ProgramContext& program) {
    if (program.ui.按钮_搜索->isEnabled()) RunSearch(program);
}

void StartSearchCooldown(ProgramContext& program) {
    QPushButton* button = program.ui.按钮_搜索;
    // Disabling the button also blocks Enter in the search box, since SearchEnterPressed asks the
    // button.
    button->setEnabled(false);
    StartCountdown(
        program, button,
        {.steps = kCooldownSteps,
         .onStep = [button](int remaining) { button->setText(CountdownCaption(kSearchCaption, remaining)); },
         .onEnd =
             [button] {
                 button->setText(QString::fromUtf8(kSearchCaption));
                 button->setEnabled(true);
             }});
}

} // namespace pianta
