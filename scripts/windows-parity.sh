#!/usr/bin/env bash
# Runs the Linux pianta-parse and pianta-parse.exe (under Wine) on every fixture page, in both views
# (plain and translated; and read as GBK whatever the page declares), for the detail links and both
# pagers, and fails on the first output that differs by a byte.
#   windows-parity.sh LINUX_PIANTA_PARSE WINDOWS_PIANTA_PARSE_EXE
set -euo pipefail
linux=$1
windows=$2
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
compared=0
for page in tests/fixtures/*.html; do
  for args in "--view split" "--view whole-name" "--view split --translate" "--view whole-name --translate" \
              "--view split --charset gbk" "--detail" "--pager category" "--pager search"; do
    # shellcheck disable=SC2086
    "$linux" $args "$page" >"$out/linux" 2>&1 && linux_status=0 || linux_status=$?
    # shellcheck disable=SC2086
    wine "$windows" $args "$page" >"$out/windows" 2>&1 && windows_status=0 || windows_status=$?
    if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$out/linux" "$out/windows"; then
      echo "pianta-parse differs on $page ($args): exit $linux_status on Linux, $windows_status on Windows" >&2
      diff <(od -c "$out/linux") <(od -c "$out/windows") | head -20 >&2 || true
      exit 1
    fi
    compared=$((compared + 1))
  done
done
echo "pianta-parse: $compared outputs the same on Linux and Windows"
