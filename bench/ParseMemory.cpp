// Peak memory of loading a page at the body cap, phase by phase: decoding the body, then each list
// view parsed and its cells formed (translation on), then the pager readers. Each phase's peak is
// the rise of the resident set above what the process held when the phase began (VmHWM reset through
// /proc/self/clear_refs, Linux).
//   parse_memory [minimal-rows|invalid-gbk|long-rows|runaway-rows]   (none: each in a process of its own)
//   parse_memory --write FILE minimal-rows|invalid-gbk|...         (the body as a file, for pianta-parse)

#include "SyntheticPages.h"

#include "core/net/HttpClient.h"
#include "core/parse/ListParsers.h"
#include "core/parse/PagerText.h"
#include "core/parse/ReleaseCells.h"
#include "core/system/MemoryPolicy.h"
#include "core/text/Charset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace pianta;

constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kBodyCap = HttpLimits::kMaxBodyBytes;
// The invalid GBK body of the measurements: 30 MiB, as the fault was first seen.
constexpr std::size_t kInvalidGbkBytes = 30 * kMiB;
// Names of the long rows: as long as a name can be and still be matched on its first try.
constexpr std::size_t kLongRowName = 800;

struct Scenario {
    const char* name;
    std::function<std::string()> body;
};

const Scenario kScenarios[] = {
    {"minimal-rows", [] { return bench::MinimalRows(kBodyCap); }},
    {"invalid-gbk", [] { return bench::InvalidGbk(kInvalidGbkBytes); }},
    {"long-rows", [] { return bench::LongRows(kBodyCap, kLongRowName); }},
    {"runaway-rows", [] { return bench::RunawayRows(kBodyCap); }},
};

// A line of /proc/self/status in KiB.
long StatusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

// The highest resident set seen at the end of any phase so far, in KiB.
long highestKiB = 0;

// Runs phase and gives the rise of the resident set at its peak above the start, in MiB.
double PeakRiseMiB(const std::function<void()>& phase) {
    std::ofstream("/proc/self/clear_refs") << "5"; // resets VmHWM to the current resident set
    const long before = StatusKiB("VmRSS");
    phase();
    const long peak = StatusKiB("VmHWM");
    highestKiB = std::max(highestKiB, peak);
    return static_cast<double>(peak - before) / 1024.0;
}

const Scenario* Find(const std::string& name) {
    for (const Scenario& scenario : kScenarios)
        if (name == scenario.name) return &scenario;
    return nullptr;
}

void Measure(const Scenario& scenario) {
    const long idle = StatusKiB("VmRSS");
    std::string body = scenario.body();
    std::string page;
    const double decode = PeakRiseMiB([&] { page = decodePageBody(body); });
    std::printf("%-13s body %5.1f MiB, page %5.1f MiB; peak rise: decode %6.1f MiB", scenario.name,
                static_cast<double>(body.size()) / kMiB, static_cast<double>(page.size()) / kMiB, decode);
    body = std::string(); // as the program lets the body go once decoded
    for (const ListLayout layout : {ListLayout::Split, ListLayout::WholeName}) {
        std::size_t rows = 0;
        bool capped = false, incomplete = false;
        const double parse = PeakRiseMiB([&] {
            const ListPage list = parseListPage(page, layout);
            const std::vector<std::vector<std::string>> cells = pageCells(list, true);
            rows = cells.size();
            capped = list.capped;
            incomplete = list.incomplete;
        });
        std::printf(", %s parse+cells %6.1f MiB (%zu rows%s%s)",
                    layout == ListLayout::Split ? "split" : "whole", parse, rows, capped ? ", capped" : "",
                    incomplete ? ", incomplete" : "");
    }
    std::string pagerTexts;
    const double pager =
        PeakRiseMiB([&] { pagerTexts = readPageCount(page, ListingKind::Category) + readCurrentPage(page); });
    std::printf(", pager %5.1f MiB; highest above idle %6.1f MiB\n", pager,
                static_cast<double>(highestKiB - idle) / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    returnLargeBlocksToTheSystem(); // as the program and pianta-parse do
    std::vector<std::string> names(argv + 1, argv + argc);
    if (names.size() == 3 && names[0] == "--write") {
        const Scenario* scenario = Find(names[2]);
        if (!scenario) return 2;
        const std::string body = scenario->body();
        std::ofstream(names[1], std::ios::binary)
            .write(body.data(), static_cast<std::streamsize>(body.size()));
        return 0;
    }
    if (names.empty()) {
        // Memory a scenario freed would be taken up again unseen by the next: one process each.
        int status = 0;
        for (const Scenario& scenario : kScenarios)
            status |= std::system((std::string(argv[0]) + " " + scenario.name).c_str());
        return status == 0 ? 0 : 1;
    }
    if (names.size() != 1 || !Find(names[0])) {
        std::cerr << "usage: parse_memory [--write FILE] [minimal-rows|invalid-gbk|long-rows|runaway-rows]\n";
        return 2;
    }
    std::fflush(stdout);
    Measure(*Find(names[0]));
    return 0;
}
