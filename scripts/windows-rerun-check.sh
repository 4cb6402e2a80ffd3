#!/usr/bin/env bash
# Checks windows-rerun.sh on a CTest project of its own: after a run with -E, a test that failed once is
# run again by name and passes; one that fails again fails the round; no other test runs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "windows-rerun-check: $*" >&2; exit 1; }
cat >"$scratch/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(rerun NONE)
enable_testing()
# Left out with -E: the numbers of the run's failed tests are then not the whole list's.
add_test(NAME Skipped.Always COMMAND false)
add_test(NAME Suite.Passes COMMAND true)
add_test(NAME Suite.FailsOnce COMMAND sh -c "[ -e '${CMAKE_BINARY_DIR}/failed-once' ] || { touch '${CMAKE_BINARY_DIR}/failed-once'; exit 1; }")
add_test(NAME Suite.AlsoPasses COMMAND true)
add_test(NAME "Both/Param.Case/\"2\"" COMMAND sh -c "! [ -e '${CMAKE_BINARY_DIR}/always' ]")
CMAKE
cmake -S "$scratch" -B "$scratch/b" >/dev/null
first_round() { ctest --test-dir "$scratch/b" -E '^Skipped\.' >/dev/null 2>&1 && fail "the first round passed" || true; }

first_round
bash "$here/windows-rerun.sh" "$scratch/b" >/dev/null 2>&1 || fail "a test that failed once did not pass when run again"
[ "$(sed -n 's|^ *[0-9]*/[0-9]* Test *#[0-9]*: \([^ ]*\) .*|\1|p' "$scratch/b/tests-again.log")" = Suite.FailsOnce ] \
  || fail "the second round ran other tests: $(cat "$scratch/b/tests-again.log")"

rm "$scratch/b/failed-once"
touch "$scratch/b/always"
first_round
if bash "$here/windows-rerun.sh" "$scratch/b" >/dev/null 2>&1; then fail "a test that failed twice passed the round"; fi
echo "windows-rerun: failed tests run again by name, a second failure fails: checked"
