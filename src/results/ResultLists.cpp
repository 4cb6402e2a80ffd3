#include "results/ResultLists.h"

#include "core/parse/ReleaseCells.h"
#include "results/ListLayout.h"
#include "results/LoadGuard.h"
#include "results/PageFetcher.h"

#include <QCoreApplication>

#include <chrono>
#include <QTreeWidget>

namespace pianta {
namespace {

// Empties list, then appends one row per release of the page, reading the translation box for each row
// and processing pending events between rows (see ProgramSettings::rowEventInterval). The parse owns
// its rows, so whatever runs during those events cannot change the rows being written.
bool WriteRows(ProgramContext& program, QTreeWidget* list, const std::vector<ListColumn>& columns,
               const ListPage& page) {
    list->clear();
    program.state.RowCountText = std::to_string(page.releases.size());
    auto lastEvents = std::chrono::steady_clock::now();
    int number = 0;
    for (const Release& release : page.releases) {
        const bool translate = program.ui.选择框_翻译->isChecked();
        const std::vector<std::string> cells = releaseCells(release, ++number, page.layout, translate);
        auto* item = new QTreeWidgetItem;
        for (std::size_t column = 0; column < cells.size() && column < columns.size(); ++column) {
            const int at = static_cast<int>(column);
            item->setText(at, QString::fromStdString(cells[column]));
            item->setTextAlignment(at, columns[column].alignment | Qt::AlignVCenter);
        }
        list->addTopLevelItem(item);
        if (const auto now = std::chrono::steady_clock::now(); now - lastEvents >= program.settings.rowEventInterval) {
            QCoreApplication::processEvents();
            lastEvents = std::chrono::steady_clock::now();
            if (ProgramEnding(program)) return false;
        }
    }
    return true;
}

} // namespace

bool WriteDefaultRows(ProgramContext& program) {
    return WriteRows(program, program.ui.超级列表框_默认, DefaultListColumns(),
                     parseListPage(program.state.PageHtml, ListLayout::Split));
}

bool WriteNormalRows(ProgramContext& program) {
    return WriteRows(program, program.ui.超级列表框_普通, NormalListColumns(),
                     parseListPage(program.state.PageHtml, ListLayout::WholeName));
}

bool WriteListRows(ProgramContext& program) {
    // The display mode is looked at again before the second list: a change made while the first was
    // written counts, as it would for a load started just then.
    if (program.state.DisplayMode == "1" && !WriteDefaultRows(program)) return false;
    if (program.state.DisplayMode == "2" && !WriteNormalRows(program)) return false;
    return true;
}

void WriteShownList(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) {
        RunAfterLoad([&program] {
            if (!ProgramEnding(program)) WriteShownList(program);
        });
        return;
    }
    WriteListRows(program);
}

QString CurrentRowCell(const QTreeWidget* list, int column) {
    const QTreeWidgetItem* row = list->currentItem();
    return row ? row->text(column) : QString();
}

} // namespace pianta
