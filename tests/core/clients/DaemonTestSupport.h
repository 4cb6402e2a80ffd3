#pragma once
// What the daemon tests share besides the daemons themselves.

#include "core/clients/DownloadClient.h"
#include "support/ClientDaemons.h"

#include <gtest/gtest.h>

#include <vector>

// Skips the test off CI, fails it on CI, when program is not installed; the daemon tests install
// nothing themselves (scripts/install-deps.sh does).
#define PIANTA_REQUIRE_PROGRAM(program)                                                                      \
    do {                                                                                                     \
        if (::pianta::test::programPath(program).isEmpty()) {                                                \
            if (::pianta::test::onCi()) FAIL() << program << " is not installed (scripts/install-deps.sh)";  \
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";            \
        }                                                                                                    \
    } while (false)

namespace pianta::test {

// The status of each link of a push, in order.
inline std::vector<AddStatus> StatusesOf(const AddReport& report) {
    std::vector<AddStatus> statuses;
    for (const LinkOutcome& outcome : report.links)
        statuses.push_back(outcome.status);
    return statuses;
}

} // namespace pianta::test
