#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (default 60 s each), adding
# what they find to fuzz/corpus/<target>. A crash, a hang (over 1 s for one input) or a leak stops the
# target and leaves its input in build-fuzz/artifacts/. fuzz/<name>.dict, where there is one, gives
# fuzz_<name> words worth trying.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]
#   FUZZ_REPLAY=1 bash scripts/fuzz.sh     # only replay the stored corpora (as CI does)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_list_page fuzz_detail_pager fuzz_page_decode fuzz_config fuzz_percent_encode
  fuzz_stored_records fuzz_stored_times fuzz_filter_words fuzz_sort_keys fuzz_window_placement fuzz_site_address
  fuzz_link_check fuzz_command_line)

bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIANTA_FUZZ=ON \
  -DPIANTA_TESTS=OFF -DPIANTA_BENCH=OFF >/dev/null
ninja -C build-fuzz --quiet "${targets[@]}"
mkdir -p build-fuzz/artifacts

status=0
for target in "${targets[@]}"; do
  corpus=fuzz/corpus/$target
  mkdir -p "$corpus"
  # Seeds: the site pages of the tests.
  [ -n "$(ls -A "$corpus")" ] || cp tests/fixtures/* "$corpus"/
  if [ -n "${FUZZ_REPLAY:-}" ]; then
    echo "== replay $target"
    build-fuzz/fuzz/$target -runs=0 -timeout=5 -rss_limit_mb=4096 "$corpus" >/dev/null 2>"build-fuzz/$target.log" || {
      tail -30 "build-fuzz/$target.log"; status=1; }
  else
    echo "== fuzz $target for ${seconds}s"
    dict=()
    [ ! -f "fuzz/${target#fuzz_}.dict" ] || dict=(-dict="fuzz/${target#fuzz_}.dict")
    build-fuzz/fuzz/$target "${dict[@]}" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-1}" -report_slow_units=1 \
      -max_len=1048576 -rss_limit_mb=4096 \
      -artifact_prefix=build-fuzz/artifacts/"$target"- -print_final_stats=1 "$corpus" \
      >"build-fuzz/$target.log" 2>&1 || { tail -30 "build-fuzz/$target.log"; status=1; }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$target.log" || true
  fi
done
exit $status
