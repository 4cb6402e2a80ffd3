// pianta-demo-site: serves the local resource site until SIGINT or SIGTERM.
//   pianta-demo-site [--port N] [--delay-ms N] [--gbk] [--growable] [--grow-every-ms N]
//                    [--grow-category N] [--grow-keyword K]
//   pianta-demo-site --help
// The first line printed is the site's base address.

#include "DemoSite.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Turns the command line into one options object, checks it, then runs the site until a stop
// signal arrives. Numbers are range-checked as they are read, while rules that span several
// options wait until the whole line has been parsed. Only then is the site built and started, its
// address printed, and the main thread parked in sigwait. The exit status is 2 for a bad command
// line, 1 when the site cannot start, and 0 after a stop signal or --help.
constexpr int kMaxPort = 65535;
// Longest delay per response worth asking for in a demonstration.
constexpr int kMaxDelayMs = 60'000;
// Releases arrive at most ten a second and at least once a day.
constexpr int kMinGrowEveryMs = 100;
// 86,400,000 ms, which still fits a 32-bit int.
constexpr int kMaxGrowEveryMs = 24 * 60 * 60 * 1000;
constexpr int kLastSortId = 11;

void PrintUsage(std::ostream& out) {
    out << "usage: pianta-demo-site [--port N] [--delay-ms N] [--gbk] [--growable] [--grow-every-ms N]\n"
           "                        [--grow-category N] [--grow-keyword K]\n"
           "  --port N           port on 127.0.0.1 (0 or none: any free port, 0.."
        << kMaxPort
        << ")\n"
           "  --delay-ms N       wait before every response (0.."
        << kMaxDelayMs
        << ")\n"
           "  --gbk              serve HTML pages in GBK instead of UTF-8\n"
           "  --growable         the catalogue grows: POST _demo/add?category=N&keyword=K&count=C adds\n"
           "                     releases that come first in their listings\n"
           "  --grow-every-ms N  one release more every N ms ("
        << kMinGrowEveryMs << ".." << kMaxGrowEveryMs
        << "; implies --growable)\n"
           "  --grow-category N  into category N (1.."
        << kLastSortId
        << "; default: all in turn)\n"
           "  --grow-keyword K   named for K, so that a search for K finds them (UTF-8)\n";
}

int Usage() {
    PrintUsage(std::cerr);
    return 2;
}

int Help() {
    PrintUsage(std::cout);
    std::cout << "Serves a local copy of the site pianta browses until SIGINT or SIGTERM; the first line\n"
                 "printed is its base address, for pianta --site or PIANTA_SITE, and for --forum or\n"
                 "PIANTA_FORUM (it serves the forum's logo too).\n";
    return 0;
}

// Accepts text only if from_chars consumes all of it: "80" passes, while "80x", "+80", " 80" and
// empty text fail. The range is tested after the parse, so 70000 for a port is already stored in
// *value when false comes back; callers must drop the value on failure, as main does by exiting.
bool ReadNumber(std::string_view text, int low, int high, int* value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && *value >= low &&
           *value <= high;
}

} // namespace

int main(int argc, char** argv) {
    pianta::demo::DemoSiteOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in Usage().
        // Otherwise the next argument is taken as the value even if it starts with "--".
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            return Help();
        } else if (arg == "--port" && hasValue) {
            if (!ReadNumber(argv[++i], 0, kMaxPort, &options.port)) return Usage();
        } else if (arg == "--delay-ms" && hasValue) {
            if (!ReadNumber(argv[++i], 0, kMaxDelayMs, &options.delayMs)) return Usage();
        } else if (arg == "--gbk") {
            options.gbk = true;
        } else if (arg == "--growable") {
            options.growable = true;
        } else if (arg == "--grow-every-ms" && hasValue) {
            // Parsed into a plain int first because ReadNumber cannot write to a chrono duration.
            int ms = 0;
            if (!ReadNumber(argv[++i], kMinGrowEveryMs, kMaxGrowEveryMs, &ms)) return Usage();
            options.growEvery = std::chrono::milliseconds(ms);
        } else if (arg == "--grow-category" && hasValue) {
            if (!ReadNumber(argv[++i], 1, kLastSortId, &options.growInto.sortId)) return Usage();
        } else if (arg == "--grow-keyword" && hasValue) {
            options.growInto.keyword = argv[++i];
            if (options.growInto.keyword.empty()) return Usage();
        } else {
            return Usage();
        }
    }

    // Block the stop signals before any thread starts, so that every thread inherits the mask and
    // sigwait below is the one place they arrive.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const std::string problem = pianta::demo::GrowthTargetProblem(options.growInto);
    if (!problem.empty()) {
        std::cerr << "pianta-demo-site: --grow-keyword: " << problem << '\n';
        return 2;
    }
    // Zero means "not given" for both the interval and the category, which works because the
    // parser accepts neither below 100 and 1 respectively. --growable alone does not satisfy this
    // check.
    const bool growsWithoutTimer =
        options.growEvery.count() == 0 && (options.growInto.sortId != 0 || !options.growInto.keyword.empty());
    if (growsWithoutTimer) {
        std::cerr << "pianta-demo-site: --grow-category and --grow-keyword need --grow-every-ms\n";
        return 2;
    }

    pianta::demo::DemoSite site(options);
    if (!site.Start()) {
        std::cerr << "pianta-demo-site: cannot listen on 127.0.0.1 port " << options.port << '\n';
        return 1;
    }
    // endl flushes, so a script reading through a pipe gets the address before the process blocks
    // below.
    std::cout << site.BaseUrl() << std::endl;

    int received = 0;
    // A signal sent since the mask was set stays pending, so sigwait then returns at once instead
    // of missing it. Either signal leads to the same shutdown, so its number is not looked at.
    sigwait(&stopSignals, &received);
    site.Stop();
    return 0;
}
