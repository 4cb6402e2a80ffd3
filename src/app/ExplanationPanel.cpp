/*
 * Counts down on the close button, then opens up the controls that fit whether config.ini exists.
 * ExplanationCountdown runs on a worker and reaches the widgets only through PostToUi, while
 * CloseExplanation makes the same choice at once on a click.
 */
#include "app/ExplanationPanel.h"

#include "app/UiThread.h"
#include "app/WorkerPool.h"
#include "core/config/ConfigStore.h"

namespace pianta {
namespace {

constexpr int kCountdownSteps = 5;

} // namespace

void ConnectExplanationPanel(ProgramContext& program) {
    QObject::connect(program.ui.按钮_关闭说明, &QPushButton::clicked, program.ui.主窗口,
                     [&program] { CloseExplanation(program); });
}

void ExplanationCountdown(ProgramContext& program, std::stop_token stop) {
    QPushButton* button = program.ui.按钮_关闭说明;
    for (int step = 1; step <= kCountdownSteps; ++step) {
        // A stop request during the wait ends the worker with no decision posted.
        if (!WaitFor(stop, program.settings.stepInterval)) return;
        // Step 1 shows 关闭(4) and step 5 shows 关闭(0).
        const QString caption = QStringLiteral("关闭(%1)").arg(kCountdownSteps - step);
        PostToUi(button, [button, caption] { button->setText(caption); });
    }
    const bool configExists = program.config.configExists();
    PostToUi(program.ui.主窗口, [&program, configExists] {
        MainControls& ui = program.ui;
        if (!configExists) {
            // The panel stays up here, unlike after a click on its close button.
            EnterFirstRunState(ui);
        } else if (!ui.外形框_说明->isHidden()) {
            // Reached only while the panel is still open; after a close by hand, CloseExplanation
            // has already done this.
            EnableMainControls(ui);
            ui.外形框_说明->hide();
        }
    });
}

void CloseExplanation(ProgramContext& program) {
    MainControls& ui = program.ui;
    if (!program.config.configExists())
        EnterFirstRunState(ui);
    else
        EnableMainControls(ui);
    ui.外形框_说明->hide();
}

void EnterFirstRunState(MainControls& ui) {
    ui.超级列表框_普通->hide();
    ui.超级列表框_默认->hide();
    ui.选择夹->show();
    for (QWidget* control : std::initializer_list<QWidget*>{ui.超级按钮_设置, ui.选择框_翻译, ui.选择框_预览,
                                                            ui.选择框_换色, ui.选择框_透明})
        control->setEnabled(false);
}

void EnableMainControls(MainControls& ui) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui.按钮_云播历史, ui.组合框_分类, ui.编辑框_搜索, ui.按钮_搜索, ui.超级按钮_设置, ui.选择框_翻译,
             ui.选择框_预览, ui.选择框_换色, ui.选择框_透明})
        control->setEnabled(true);
}

} // namespace pianta
