#pragma once
// What the daemon tests share besides the daemons themselves.

#include "support/ClientDaemons.h"

#include <gtest/gtest.h>

// Skips the test off CI, fails it on CI, when program is not installed; the daemon tests install
// nothing themselves (scripts/install-deps.sh does).
#define PIANTA_REQUIRE_PROGRAM(program)                                                                      \
    do {                                                                                                     \
        if (::pianta::test::programPath(program).isEmpty()) {                                                \
            if (::pianta::test::onCi()) FAIL() << program << " is not installed (scripts/install-deps.sh)";  \
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";            \
        }                                                                                                    \
    } while (false)
