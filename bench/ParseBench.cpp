// Parse speed of the list views: clean, match and form every row, translation on.
//   parse_bench --benchmark_filter=...   (see --help)

#include "SyntheticPages.h"

#include "core/parse/ListParsers.h"
#include "core/parse/ReleaseCells.h"
#include "core/parse/PagerText.h"

#include <benchmark/benchmark.h>

#include <regex>

namespace {

using namespace pianta;

void DefaultView(benchmark::State& state) {
    const std::string page = bench::ListPage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ListPage list = parseListPage(page, ListLayout::Split);
        std::vector<std::vector<std::string>> cells = pageCells(list, true);
        if (cells.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(DefaultView)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

void NormalView(benchmark::State& state) {
    const std::string page = bench::ListPage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ListPage list = parseListPage(page, ListLayout::WholeName);
        std::vector<std::vector<std::string>> cells = pageCells(list, true);
        if (cells.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(NormalView)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A 10 MB page of 20,000 rows none of which matches: the matcher must give up quickly.
void UnmatchedTenMegabytes(benchmark::State& state) {
    const std::string page = bench::UnmatchedPage(10u * 1024 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseListPage(page, ListLayout::Split));
        benchmark::DoNotOptimize(parseListPage(page, ListLayout::WholeName));
    }
}
BENCHMARK(UnmatchedTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

void PagerReaders(benchmark::State& state) {
    const std::string page = bench::ListPage(50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readCurrentPage(page));
        benchmark::DoNotOptimize(readPageCount(page, ListingKind::Category));
    }
}
BENCHMARK(PagerReaders)->Unit(benchmark::kMicrosecond);

// The same default-view match through std::regex, for comparison (no cleaning or translation; its
// ECMAScript dot already refuses CR, which this page does not need inside a name).
void DefaultViewStdRegex(benchmark::State& state) {
    const std::string page = bench::ListPage(50);
    const std::regex row(std::string(kDefaultRowPattern), std::regex::ECMAScript | std::regex::icase);
    for (auto _ : state) {
        std::size_t rows = 0;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(DefaultViewStdRegex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
