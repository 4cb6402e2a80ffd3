#!/usr/bin/env bash
# Runs the tests that failed in BUILD_DIR's last CTest run once more, by name (CTest's --rerun-failed
# maps the numbers of a run made with -E onto the whole list, and so reruns other tests). Fails when a
# test fails again, or when the second round ran other tests than the ones that failed.
#   windows-rerun.sh BUILD_DIR [CTEST_ARGUMENT...]
set -euo pipefail
build=$1
shift
mapfile -t failed < <(sed -n 's/^[0-9]*://p' "$build/Testing/Temporary/LastTestsFailed.log" 2>/dev/null)
if [ ${#failed[@]} -eq 0 ]; then
  echo "the tests failed, and CTest names no failed test" >&2
  exit 1
fi
names=$(printf '%s\n' "${failed[@]}" | sed 's/[][\.*+?^$(){}|]/\\&/g' | paste -sd '|')
echo "== the failed tests once more: ${failed[*]}"
ctest --test-dir "$build" --output-on-failure "$@" -R "^($names)\$" >"$build/tests-again.log" 2>&1 \
  && again=0 || again=$?
tail -n 30 "$build/tests-again.log"
ran=$(sed -n 's|^ *[0-9]*/[0-9]* Test *#[0-9]*: \([^ ]*\) .*|\1|p' "$build/tests-again.log" | sort)
if [ "$ran" != "$(printf '%s\n' "${failed[@]}" | sort)" ]; then
  echo "the second round ran other tests than the ones that failed: ${ran:-none}" >&2
  exit 1
fi
[ "$again" -eq 0 ] || { echo "tests failed twice" >&2; exit 1; }
