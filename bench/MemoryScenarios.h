#pragma once
// The pages at the body cap that the memory benchmarks load, and how they read the process's memory.

#include "SyntheticPages.h"

#include "core/net/HttpClient.h"

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>

namespace pianta::bench {

inline constexpr std::size_t kMiB = 1024 * 1024;
inline constexpr std::size_t kBodyCap = HttpLimits::kMaxBodyBytes;
// The invalid GBK body of the measurements: 30 MiB, as the fault was first seen.
inline constexpr std::size_t kInvalidGbkBytes = 30 * kMiB;
// Names of the long rows: as long as a name can be and still be matched on its first try.
inline constexpr std::size_t kLongRowName = 800;

struct MemoryScenario {
    const char* name;
    std::function<std::string()> body;
    const char* contentType; // as a server sends it
};

inline const MemoryScenario kMemoryScenarios[] = {
    {"minimal-rows", [] { return MinimalRows(kBodyCap); }, "text/html; charset=utf-8"},
    {"invalid-gbk", [] { return InvalidGbk(kInvalidGbkBytes); }, "text/html; charset=gbk"},
    {"long-rows", [] { return LongRows(kBodyCap, kLongRowName); }, "text/html; charset=utf-8"},
    {"runaway-rows", [] { return RunawayRows(kBodyCap); }, "text/html; charset=utf-8"},
};

inline const MemoryScenario* findMemoryScenario(const std::string& name) {
    for (const MemoryScenario& scenario : kMemoryScenarios)
        if (name == scenario.name) return &scenario;
    return nullptr;
}

// A line of /proc/self/status in KiB (VmRSS, VmHWM), or -1.
inline long statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}

// Sets the process's peak resident set (VmHWM) back to its current resident set.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace pianta::bench
