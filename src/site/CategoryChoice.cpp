/*
 * Handles a choice in the category box: it loads the first page of that category, shows it, resets
 * paging and then locks the box for a short countdown. The load claim is taken first and held
 * until CategoryChosen returns, so a choice made during another load is undone instead of starting
 * a second one.
 */
#include "site/CategoryChoice.h"

#include "results/LoadGuard.h"
#include "core/site/Categories.h"
#include "core/site/SiteAddresses.h"
#include "site/Countdown.h"
#include "site/ListLoader.h"

namespace pianta {
namespace {

// The box stays locked this many step intervals after a load.
constexpr int kCooldownSteps = 5;
constexpr const char* kCooldownCaption = "选择限时";

// The box entry whose first page is CategoryUrl, or -1.
int EntryOfCategoryUrl(const ProgramContext& program) {
    const int count = static_cast<int>(categories().size());
    for (int entry = 0; entry < count; ++entry)
        if (SiteAddresses(program.settings.siteBaseUrl).category(entry) == program.state.CategoryUrl) return entry;
    return -1;
}

} // namespace

void SelectCategoryUrl(ProgramContext& program) {
    const std::string address =
        SiteAddresses(program.settings.siteBaseUrl).category(program.ui.组合框_分类->currentIndex());
    // An entry without an address keeps the previous category, whose first page then becomes the
    // current list again.
    if (!address.empty()) program.state.CategoryUrl = address;
    program.state.CurrentListUrl = program.state.CategoryUrl;
}

void CategoryChosen(ProgramContext& program) {
    const LoadClaim claim = LoadClaim::TryClaim();
    if (!claim) {
        // Puts the box back on the category still in use; -1 leaves it without a selection.
        program.ui.组合框_分类->setCurrentIndex(EntryOfCategoryUrl(program));
        return;
    }
    program.state.NavMode = 1;
    program.ui.超级列表框_默认->clear();
    program.actions.ClosePreview();
    SelectCategoryUrl(program);
    const ListLoad load = LoadList(program);
    // The program is ending, so the page, the paging buttons and the cooldown are left alone.
    if (load.abandoned) return;
    ShowCurrentPage(program, load);
    readPageCount(program);
    ResetPagingButtons(program);
    StartCategoryCooldown(program);
}

void StartCategoryCooldown(ProgramContext& program) {
    QComboBox* box = program.ui.组合框_分类;
    QLabel* label = program.ui.标签_分类限时;
    // Locked here and unlocked only in onEnd, together with hiding the label. The caption starts
    // at 5, and each step replaces it with the number remaining.
    box->setEnabled(false);
    label->setText(CountdownCaption(kCooldownCaption, kCooldownSteps));
    label->show();
    label->raise();
    StartCountdown(
        program, label,
        {.steps = kCooldownSteps,
         .onStep = [label](int remaining) { label->setText(CountdownCaption(kCooldownCaption, remaining)); },
         .onEnd =
             [label, box] {
                 label->hide();
                 box->setEnabled(true);
             }});
}

} // namespace pianta
