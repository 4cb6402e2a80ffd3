/*
 * Wires the controls of the category box, the search and the paging buttons to their handlers; the
 * work itself is done in those free functions, which share the program context.
 */
#include "site/Navigation.h"

#include "site/CategoryChoice.h"
#include "site/KeywordSearch.h"
#include "site/Paging.h"

namespace pianta {

Navigation::Navigation(ProgramContext& program) : program_(program) {
    MainControls& ui = program_.ui;
    // As context object the main window ends these connections when it is destroyed. The lambdas
    // capture this, so the Navigation object must exist as long as the signals can arrive.
    QObject* context = ui.主窗口;
    // activated: only a choice the user makes; the program's own selections load nothing.
    QObject::connect(ui.组合框_分类, &QComboBox::activated, context, [this] { CategoryChosen(program_); });
    QObject::connect(ui.按钮_搜索, &QPushButton::clicked, context, [this] { RunSearch(program_); });
    QObject::connect(ui.编辑框_搜索, &QLineEdit::returnPressed, context,
                     [this] { SearchEnterPressed(program_); });
    QObject::connect(ui.按钮_首页, &QPushButton::clicked, context, [this] { FirstPageClicked(program_); });
    QObject::connect(ui.按钮_上一页, &QPushButton::clicked, context,
                     [this] { PreviousPageClicked(program_); });
    QObject::connect(ui.按钮_下一页, &QPushButton::clicked, context, [this] { NextPageClicked(program_); });
    QObject::connect(ui.按钮_尾页, &QPushButton::clicked, context, [this] { LastPageClicked(program_); });
}

} // namespace pianta
