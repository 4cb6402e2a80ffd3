/*
 * Wires the result lists, their menu entries and a few main window controls to the functions that
 * act on a release; it holds no logic of its own. The handlers capture this object, so it must
 * live as long as those controls can raise signals.
 */
#include "results/ResultActions.h"

#include "results/CloudPlay.h"
#include "results/ContextMenu.h"
#include "results/LinkActions.h"

namespace pianta {

ResultActions::ResultActions(ProgramContext& program) : program_(program) {
    MainControls& ui = program_.ui;
    QObject* context = ui.主窗口;
    for (QTreeWidget* list : {ui.超级列表框_默认, ui.超级列表框_普通})
        QObject::connect(list, &QWidget::customContextMenuRequested, context,
                         [this, list](const QPoint& pos) { RowRightClicked(program_, list, pos); });
    QObject::connect(ui.菜单_详细信息, &QAction::triggered, context, [this] { OpenDetailPage(program_); });
    QObject::connect(ui.菜单_种子链接, &QAction::triggered, context, [this] { TorrentLinkAction(program_); });
    QObject::connect(ui.菜单_磁力链接, &QAction::triggered, context, [this] { MagnetLinkAction(program_); });
    QObject::connect(ui.菜单_磁力云播, &QAction::triggered, context, [this] { PlayMagnet(program_); });
    // clicked is raised by the user but not by setChecked, so ApplyOpenMode can set these buttons
    // without running the handler.
    for (QRadioButton* radio : {ui.单选框_浏览器, ui.单选框_复制})
        QObject::connect(radio, &QRadioButton::clicked, context, [this] { OpenModeRadioChanged(program_); });
    QObject::connect(ui.按钮_云播历史, &QPushButton::clicked, context, [this] { PlayHistory(program_); });
}

} // namespace pianta
