#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, checks the Debian package, and runs every
# test headless through CTest. CTest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Every C++ file as .clang-format makes it.
bash scripts/check-format.sh
# The tests and benchmarks too, also in a build folder that scripts/run.sh configured without them.
bash scripts/build.sh -DPIANTA_WERROR=ON -DPIANTA_TESTS=ON -DPIANTA_BENCH=ON
# The Debian package: lintian, the desktop entry and metainfo validated, the programs run from a scratch root.
bash scripts/check-package.sh
# What only a real window system shows (the window's place, the preview's focus, edge auto-hide; a
# Wayland session): the built program under Xvfb with openbox and a tray, and under weston.
bash scripts/desktop-check.sh "${BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)" --timeout 300
