// Parse speed of the list views: clean, match and form every row, translation on; with the JIT and
// with the interpreter alone (what runs where the JIT is unavailable), on real and on hostile pages.
//   parse_bench --benchmark_filter=...   (see --help)

#include "SyntheticPages.h"

#include "core/parse/DetailLinks.h"
#include "core/parse/ListParsers.h"
#include "core/parse/PagerText.h"
#include "core/parse/ReleaseCells.h"
#include "core/text/Charset.h"

#include <benchmark/benchmark.h>

#include <regex>

namespace {

using namespace pianta;

void DefaultView(benchmark::State& state) {
    const std::string page = bench::ListPage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ListPage list = parseListPage(page, ReleaseView::Split);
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
        const ListPage list = parseListPage(page, ReleaseView::WholeName);
        std::vector<std::vector<std::string>> cells = pageCells(list, true);
        if (cells.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(NormalView)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

void DefaultViewWithoutJit(benchmark::State& state) {
    const std::string page = bench::ListPage(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ListPage list = parseListPage(page, ReleaseView::Split, MatchEngine::Interpreter);
        std::vector<std::vector<std::string>> cells = pageCells(list, true);
        if (cells.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(DefaultViewWithoutJit)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A 10 MB page of 20,000 rows whose names do not split and are indented by two spaces: both views
// list them up to the row cap (the split view unsplit).
void UnmatchedTenMegabytes(benchmark::State& state) {
    const std::string page = bench::UnmatchedPage(10u * 1024 * 1024);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseListPage(page, ReleaseView::Split));
        benchmark::DoNotOptimize(parseListPage(page, ReleaseView::WholeName));
    }
}
BENCHMARK(UnmatchedTenMegabytes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Hostile pages, both views, with the JIT (argument 1) and without (0). Each must end well under a
// second whatever the engine.
void ParseBothViews(benchmark::State& state, const std::string& page) {
    const MatchEngine engine = state.range(0) ? MatchEngine::Jit : MatchEngine::Interpreter;
    bool incomplete = false;
    for (auto _ : state) {
        const ListPage split = parseListPage(page, ReleaseView::Split, engine);
        const ListPage whole = parseListPage(page, ReleaseView::WholeName, engine);
        incomplete = split.incomplete || whole.incomplete;
        benchmark::DoNotOptimize(split);
        benchmark::DoNotOptimize(whole);
    }
    state.counters["incomplete"] = incomplete;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

// 99 KB of "<tr": row starts and nothing else. Matched from each start to the end of the page, it took
// the interpreter 20 s.
void RowStartsPage(benchmark::State& state) {
    ParseBothViews(state, bench::RowStarts(33'000));
}
BENCHMARK(RowStartsPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 32 MiB of rows on each of which a row pattern runs into its step limit: the page's budget ends it.
void RunawayRowsAtTheBodyCap(benchmark::State& state) {
    ParseBothViews(state, bench::RunawayRows(32u * 1024 * 1024));
}
BENCHMARK(RunawayRowsAtTheBodyCap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// 32 MiB of the shortest rows both views read: each view stops at the row cap.
void MinimalRowsAtTheBodyCap(benchmark::State& state) {
    ParseBothViews(state, bench::MinimalRows(32u * 1024 * 1024));
}
BENCHMARK(MinimalRowsAtTheBodyCap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// 30 MiB of bytes that are no GBK, decoded as GBK (one U+FFFD each) and parsed: no row anywhere.
void InvalidGbkAtTheBodyCap(benchmark::State& state) {
    const std::string body = bench::InvalidGbk(30u * 1024 * 1024);
    for (auto _ : state) {
        const std::string page = decodePageBody(body);
        benchmark::DoNotOptimize(parseListPage(page, ReleaseView::Split, MatchEngine::Interpreter));
        benchmark::DoNotOptimize(parseListPage(page, ReleaseView::WholeName, MatchEngine::Interpreter));
    }
}
BENCHMARK(InvalidGbkAtTheBodyCap)->Unit(benchmark::kMillisecond)->Iterations(2);

void PagerReaders(benchmark::State& state) {
    const std::string page = bench::ListPage(50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readCurrentPage(page));
        benchmark::DoNotOptimize(readPageCount(page, ListingKind::Category));
    }
}
BENCHMARK(PagerReaders)->Unit(benchmark::kMicrosecond);

// The torrent link, magnet link and poster of a detail page whose introduction holds 1 KB (a real
// page), 32 KB, 1 MB and 31 MiB of text (a page at the body cap).
void DetailReader(benchmark::State& state) {
    const std::string page = bench::DetailPage(static_cast<std::size_t>(state.range(0)));
    const SiteAddresses site("http://site.test/");
    for (auto _ : state) {
        const DetailLinks links = extractDetailLinks(page, site);
        if (links.posterUrl.empty()) state.SkipWithError("no poster read");
        benchmark::DoNotOptimize(links);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(DetailReader)
    ->Arg(1024)
    ->Arg(32 * 1024)
    ->Arg(1024 * 1024)
    ->Arg(31 * 1024 * 1024)
    ->Unit(benchmark::kMicrosecond);

// The same default-view match through std::regex, for comparison (no cleaning or translation; its
// ECMAScript dot already refuses CR, which this page does not need inside a name).
void DefaultViewStdRegex(benchmark::State& state) {
    const std::string page = bench::ListPage(50);
    const std::regex row(std::string(kDefaultRowPattern), std::regex::ECMAScript | std::regex::icase);
    for (auto _ : state) {
        std::size_t rows = 0;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator();
             ++it)
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(DefaultViewStdRegex)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
