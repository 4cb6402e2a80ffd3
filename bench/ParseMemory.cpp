// Peak memory of loading a page at the body cap, phase by phase: decoding the body, then each list
// view parsed and its cells formed (translation on), then the pager readers. Each phase's peak is
// the rise of the resident set above what the process held when the phase began (VmHWM reset through
// /proc/self/clear_refs, Linux).
//   parse_memory [minimal-rows|invalid-gbk|long-rows|runaway-rows]   (none: each in a process of its own)
//   parse_memory --write FILE minimal-rows|invalid-gbk|...         (the body as a file, for pianta-parse)

#include "MemoryScenarios.h"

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

using bench::kMiB;
using bench::MemoryScenario;
using bench::statusKiB;

// The highest resident set seen at the end of any phase so far, in KiB.
long highestKiB = 0;

// Runs phase and gives the rise of the resident set at its peak above the start, in MiB.
double PeakRiseMiB(const std::function<void()>& phase) {
    bench::resetPeakMemory();
    const long before = statusKiB("VmRSS");
    phase();
    const long peak = statusKiB("VmHWM");
    highestKiB = std::max(highestKiB, peak);
    return static_cast<double>(peak - before) / 1024.0;
}

void Measure(const MemoryScenario& scenario) {
    const long idle = statusKiB("VmRSS");
    std::string body = scenario.body();
    std::string page;
    const double decode = PeakRiseMiB([&] { page = decodePageBody(body); });
    std::printf("%-13s body %5.1f MiB, page %5.1f MiB; peak rise: decode %6.1f MiB", scenario.name,
                static_cast<double>(body.size()) / kMiB, static_cast<double>(page.size()) / kMiB, decode);
    body = std::string(); // as the program lets the body go once decoded
    for (const ReleaseView view : {ReleaseView::Split, ReleaseView::WholeName}) {
        std::size_t rows = 0;
        bool capped = false, incomplete = false;
        const double parse = PeakRiseMiB([&] {
            const ListPage list = parseListPage(page, view);
            const std::vector<std::vector<std::string>> cells = pageCells(list, true);
            rows = cells.size();
            capped = list.capped;
            incomplete = list.incomplete;
        });
        std::printf(", %s parse+cells %6.1f MiB (%zu rows%s%s)",
                    view == ReleaseView::Split ? "split" : "whole", parse, rows, capped ? ", capped" : "",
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
        const MemoryScenario* scenario = bench::findMemoryScenario(names[2]);
        if (!scenario) return 2;
        const std::string body = scenario->body();
        std::ofstream(names[1], std::ios::binary)
            .write(body.data(), static_cast<std::streamsize>(body.size()));
        return 0;
    }
    if (names.empty()) {
        // Memory a scenario freed would be taken up again unseen by the next: one process each.
        int status = 0;
        for (const MemoryScenario& scenario : bench::kMemoryScenarios)
            status |= std::system((std::string(argv[0]) + " " + scenario.name).c_str());
        return status == 0 ? 0 : 1;
    }
    if (names.size() != 1 || !bench::findMemoryScenario(names[0])) {
        std::cerr << "usage: parse_memory [--write FILE] [minimal-rows|invalid-gbk|long-rows|runaway-rows]\n";
        return 2;
    }
    std::fflush(stdout);
    Measure(*bench::findMemoryScenario(names[0]));
    return 0;
}
