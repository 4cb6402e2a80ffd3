// demo-site: serves the local resource site until SIGINT or SIGTERM.
//   demo-site [--port N] [--delay-ms N] [--gbk]
//   demo-site --help
// The first line printed is the site's base address.

#include "DemoSite.h"

#include <charconv>
#include <csignal>
#include <iostream>
#include <string_view>

namespace {

constexpr int kMaxPort = 65535;
// Longest delay per response worth asking for in a demonstration.
constexpr int kMaxDelayMs = 60'000;

void PrintUsage(std::ostream& out) {
    out << "usage: demo-site [--port N] [--delay-ms N] [--gbk]\n"
           "  --port N      port on 127.0.0.1 (0 or none: any free port, 0.."
        << kMaxPort
        << ")\n"
           "  --delay-ms N  wait before every response (0.."
        << kMaxDelayMs
        << ")\n"
           "  --gbk         serve HTML pages in GBK instead of UTF-8\n";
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
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            return Help();
        } else if (arg == "--port" && hasValue) {
            if (!ReadNumber(argv[++i], 0, kMaxPort, &options.port)) return Usage();
        } else if (arg == "--delay-ms" && hasValue) {
            if (!ReadNumber(argv[++i], 0, kMaxDelayMs, &options.delayMs)) return Usage();
        } else if (arg == "--gbk") {
            options.gbk = true;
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

    pianta::demo::DemoSite site(options);
    if (!site.Start()) {
        std::cerr << "demo-site: cannot listen on 127.0.0.1 port " << options.port << '\n';
        return 1;
    }
    std::cout << site.BaseUrl() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    site.Stop();
    return 0;
}
