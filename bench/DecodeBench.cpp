// Decoding speed of a page at the body cap, in the charsets pages use and in every stateful or wide
// charset a developer may name with pianta-parse --charset. Each must end well under a second.
//   decode_bench --benchmark_filter=...   (see --help)

#include "SyntheticPages.h"

#include "core/net/HttpClient.h"
#include "core/text/Charset.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using namespace pianta;

constexpr std::size_t kBodyCap = HttpLimits::kMaxBodyBytes;

std::string RandomBytes(std::size_t size) {
    std::mt19937_64 random(20240917);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

const std::string& RandomBodyAtTheCap() {
    static const std::string bytes = RandomBytes(kBodyCap);
    return bytes;
}

// 32 MiB of random bytes read in the charset a developer names.
void RandomBytesIn(benchmark::State& state, const char* charset) {
    const std::string& body = RandomBodyAtTheCap();
    std::size_t written = 0;
    for (auto _ : state) {
        const auto text = convertToUtf8(body, charset);
        if (!text) state.SkipWithError("the converter lacks the charset");
        written = text ? text->size() : 0;
        benchmark::DoNotOptimize(text);
    }
    state.counters["out/in"] = static_cast<double>(written) / static_cast<double>(body.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK_CAPTURE(RandomBytesIn, Shift_JISX0213, "Shift_JISX0213")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, ISO_2022_JP, "ISO-2022-JP")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, UTF_7, "UTF-7")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, UTF_32, "UTF-32")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, UTF_16, "UTF-16")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, GB18030, "GB18030")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, Big5, "Big5")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(RandomBytesIn, TSCII, "TSCII")->Unit(benchmark::kMillisecond)->Iterations(2);

// The page that ran away (97 KB) read as Shift_JISX0213, and as many copies as fill the body cap.
void RunawayPageAsShiftJisx0213(benchmark::State& state) {
    std::ifstream file(PIANTA_FIXTURES "/decode-runaway.html", std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(file), {}};
    if (page.empty()) {
        state.SkipWithError("decode-runaway.html not found");
        return;
    }
    std::string body;
    while (body.size() + page.size() <= static_cast<std::size_t>(state.range(0)))
        body += page;
    for (auto _ : state)
        benchmark::DoNotOptimize(convertToUtf8(body, "Shift_JISX0213"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(RunawayPageAsShiftJisx0213)->Arg(100'000)->Arg(kBodyCap)->Unit(benchmark::kMillisecond);

// 32 MiB of random bytes served as a page declaring a charset: those a listing site uses are read in
// it, any other as an undeclared page.
void RandomPageDeclaring(benchmark::State& state, const char* contentType) {
    const std::string& body = RandomBodyAtTheCap();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePageBody(body, contentType));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK_CAPTURE(RandomPageDeclaring, GBK, "text/html; charset=gbk")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(RandomPageDeclaring, Big5, "text/html; charset=big5")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(RandomPageDeclaring, Latin1, "text/html; charset=iso-8859-1")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(RandomPageDeclaring, TSCII, "text/html; charset=TSCII")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(RandomPageDeclaring, UTF_8, "text/html; charset=utf-8")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// A list page at the cap in GBK, decoded as the window decodes it.
void GbkListPageAtTheCap(benchmark::State& state) {
    std::string page = bench::ListPage(1);
    const std::string utf8Page = bench::ListPage(static_cast<int>(kBodyCap / page.size()));
    const std::string body = utf8ToGb18030(utf8Page);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodePageBody(body, "text/html; charset=gbk"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(GbkListPageAtTheCap)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
