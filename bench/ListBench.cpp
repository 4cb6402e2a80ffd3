// The result list with 10,000 rows in a shown window: one keystroke in the filter box, and one click on
// a header, each until the list has painted its rows again. A frame is 16 ms.
//   list_bench [--benchmark_repetitions=N ...]

#include "SyntheticPages.h"
#include "WindowBench.h"
#include "browse/releases/ReleaseColumns.h"
#include "browse/releases/ReleaseModel.h"
#include "core/parse/ListParsers.h"
#include "gui/results/FilterBox.h"
#include "gui/results/ReleaseSortFilter.h"
#include "gui/results/ResultArea.h"
#include "gui/shell/Skin.h"
#include "gui/widgets/Look.h"

#include <QTest>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace pianta;

constexpr int kRows = 10'000;
// The main window's list at its first size.
constexpr QSize kListArea{672, 380};

// kRows releases in the split view, with sizes from tens of megabytes to a few hundred gigabytes in
// scattered order, so that a sort has work to do.
ListPage variedPage() {
    ListPage page = parseListPage(bench::ListPage(kRows), ReleaseView::Split);
    constexpr unsigned kSpread = 7919; // a prime: the sizes do not repeat in page order
    for (std::size_t i = 0; i < page.releases.size(); ++i) {
        const unsigned megabytes = static_cast<unsigned>(i * kSpread % 200'000) + 10;
        page.releases[i].size = megabytes < 1024
                                    ? std::to_string(megabytes) + "MB"
                                    : QString::number(megabytes / 1024.0, 'f', 2).toStdString() + "GB";
    }
    return page;
}

// A window showing a page of kRows releases in the split view.
class ShownList {
  public:
    ShownList() {
        applySkin(&window_);
        area_.setGeometry(QRect(QPoint(0, 0), kListArea));
        model_.setPage(variedPage());
        area_.showList(ReleaseView::Split);
        window_.resize(kListArea);
        window_.show();
        shown_ = QTest::qWaitForWindowExposed(&window_);
    }
    bool shown() const { return shown_ && model_.rowCount() == kRows; }
    ResultArea& area() { return area_; }
    // Paints the list now, as the next frame would.
    void paint() { area_.list(ReleaseView::Split)->viewport()->repaint(); }

  private:
    QWidget window_;
    ReleaseModel model_;
    ResultArea area_{model_, &window_};
    bool shown_ = false;
};

// A word typed a key at a time, then taken back with one Esc.
void filterKeystroke(benchmark::State& state) {
    ShownList list;
    if (!list.shown()) return state.SkipWithError("the list did not show");
    const std::array<QString, 6> typed = {QStringLiteral("m"),     QStringLiteral("ma"),
                                          QStringLiteral("max"),   QStringLiteral("max "),
                                          QStringLiteral("max -"), QStringLiteral("max -2")};
    std::size_t next = 0;
    for (auto _ : state) {
        list.area().filterBox().setText(next < typed.size() ? typed[next] : QString());
        list.paint();
        next = (next + 1) % (typed.size() + 1);
    }
}
BENCHMARK(filterKeystroke)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Clicks on the size header (largest first, then smallest) and on the title header in turn.
void sortClick(benchmark::State& state) {
    ShownList list;
    if (!list.shown()) return state.SkipWithError("the list did not show");
    const int size = static_cast<int>(SplitColumn::Size);
    const int title = static_cast<int>(SplitColumn::Title);
    const std::array<std::pair<int, Qt::SortOrder>, 3> clicks = {
        {{size, Qt::DescendingOrder}, {size, Qt::AscendingOrder}, {title, Qt::AscendingOrder}}};
    std::size_t next = 0;
    for (auto _ : state) {
        list.area().list(ReleaseView::Split)->sortByColumn(clicks[next].first, clicks[next].second);
        list.paint();
        next = (next + 1) % clicks.size();
    }
}
BENCHMARK(sortClick)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return pianta::bench::runWindowBenchmarks(argc, argv);
}
