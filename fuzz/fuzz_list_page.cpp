// A list page through both parsers, translation on and off: every row has its cells, no row holds
// markup in a cell or more rows than a page may yield, an unsplit row has no split cells, and the
// page says it is incomplete exactly when it gave rows up. Small pages read the same with the JIT and
// with the interpreter alone wherever neither ran into a limit.
#include "core/parse/ListParsers.h"
#include "core/parse/ReleaseCells.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Pages up to this size are read by both engines too (the interpreter is the slower).
constexpr std::size_t kBothEnginesBytes = 64 * 1024;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

void checkPage(const pianta::ListPage& page, bool translate) {
    check(page.releases.size() <= pianta::kMaxRowsPerPage);
    check(page.incomplete == (page.unreadRows > 0 || page.budgetSpent));
    check(pianta::pageCells(page, translate).size() == page.releases.size());
    for (const pianta::Release& row : page.releases) {
        for (const std::string* cell :
             {&row.published, &row.title, &row.year, &row.quality, &row.tracks, &row.size})
            check(cell->find('<') == std::string::npos);
        if (page.view == pianta::ReleaseView::Split && row.year.empty())
            check(row.quality.empty() && row.tracks.empty());
    }
}

bool sameRows(const pianta::ListPage& a, const pianta::ListPage& b) {
    return pianta::pageCells(a, false) == pianta::pageCells(b, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const bool translate = size % 2 == 0;
    const pianta::ListPage whole = pianta::parseListPage(page, pianta::ReleaseView::WholeName);
    const pianta::ListPage split = pianta::parseListPage(page, pianta::ReleaseView::Split);
    checkPage(whole, translate);
    checkPage(split, !translate);
    if (size <= kBothEnginesBytes) {
        for (const pianta::ListPage* jit : {&whole, &split}) {
            const pianta::ListPage interpreted =
                pianta::parseListPage(page, jit->view, pianta::MatchEngine::Interpreter);
            checkPage(interpreted, translate);
            if (!jit->incomplete && !interpreted.incomplete) check(sameRows(*jit, interpreted));
        }
    }
    return 0;
}
