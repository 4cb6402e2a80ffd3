#!/usr/bin/env bash
# The test suite under the address and undefined-behaviour sanitizers (build-asan/), then the tests of
# the worker threads, the loads that report back, the countdowns and the exit under the thread sanitizer
# (build-tsan/).
#   bash scripts/sanitize.sh [asan|tsan]...
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(asan tsan)
export QT_QPA_PLATFORM=offscreen
for kind in "${kinds[@]}"; do
  case "$kind" in
    asan)
      BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/build.sh -DPIANTA_SANITIZE=ON -DPIANTA_BENCH=OFF -DPIANTA_WERROR=ON
      # Qt keeps some allocations for the life of the process; LeakSanitizer reports only ours.
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        ctest --test-dir build-asan --output-on-failure -j"$(nproc)" --timeout 600
      ;;
    tsan)
      BUILD_DIR=build-tsan BUILD_TYPE=Debug bash scripts/build.sh -DPIANTA_TSAN=ON -DPIANTA_BENCH=OFF
      TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" --timeout 600 \
          -R '^(TaskTest|CountdownTest|ManualTaskRunnerTest|StartupTest|LoadStateTest|CategoryCooldownTest|SearchCooldownTest|RebuildTest|HttpClient|HttpSend|HttpPageSourceTest|PageFetchTest|ConfigStore|SettingsTest|ClientTasksTest|StoreTest|CraftedFilesTest|LinkedFilesTest|DetailLoaderTest|PosterLoaderTest|DetailCacheTest|PageCacheTest|MarksTest|BulkLinkJobTest|BulkLinksTest|WatchListStoreTest|LoaderTest)'
      ;;
    *) echo "unknown sanitizer: $kind" >&2; exit 2;;
  esac
done
