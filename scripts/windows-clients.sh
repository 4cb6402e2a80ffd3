#!/usr/bin/env bash
# The Windows build sends to real download clients: qBittorrent, Transmission, aria2 and Deluge from
# Debian, started as Linux daemons on 127.0.0.1 in a scratch folder by the Linux build's
# pianta-client-daemons (as the Linux tests start them: free ports, DHT, local peer discovery, peer
# exchange and port mapping off), and core_running_client_tests.exe run under Wine against them: made-up
# magnet links added paused, read back through each client's own list call, a duplicate and a wrong
# secret. The daemons' addresses and test secrets reach the test in PIANTA_TEST_CLIENTS, never on the
# output. The daemons are stopped at the end, whatever happens; fails when one is left running.
#   windows-clients.sh LINUX_BUILD WINDOWS_BUILD
# Run by windows.sh, in its Wine prefix, with its WINEPATH.
set -euo pipefail
linux_build=$1
build=$2
helper=$linux_build/tests/support/pianta-client-daemons
tests=$build/bin/core_running_client_tests.exe
clients=(qBittorrent Transmission aria2 Deluge)
# Bounds: the daemons listen within a second or two here; the test takes a few seconds under Wine.
start_wait=60
test_wait=300
stop_wait=30

for needed in "$helper" "$tests"; do
  [ -x "$needed" ] || [ -f "$needed" ] || { echo "windows-clients: $needed is not built" >&2; exit 1; }
done
scratch=$(mktemp -d /tmp/pianta-wine-clients-XXXXXX)
helper_pid=
to_helper=
# Whether the helper ended within $1 seconds.
ended_within() {
  local tenths=0
  while kill -0 "$helper_pid" 2>/dev/null; do
    [ $tenths -lt $(($1 * 10)) ] || return 1
    sleep 0.1
    tenths=$((tenths + 1))
  done
}
# Its input closed, the helper stops the daemons (each asked to end, then killed after a bound) and
# ends; told to end if it has not by then, killed last. The daemons die with it in any case.
stop_daemons() {
  if [ -n "$helper_pid" ]; then
    if [ -n "$to_helper" ]; then
      exec {to_helper}>&-
      to_helper=
    fi
    if ! ended_within "$stop_wait"; then
      kill -TERM "$helper_pid" 2>/dev/null || true
      ended_within 10 || kill -KILL "$helper_pid" 2>/dev/null || true
    fi
    wait "$helper_pid" 2>/dev/null || true
    helper_pid=
  fi
  rm -rf "$scratch"
}
trap stop_daemons EXIT

coproc daemons { exec "$helper" "$scratch" "${clients[@]}"; }
helper_pid=$daemons_PID
# Copies of the helper's pipes, which bash drops when the helper ends; bash's own closed, so that closing
# the copy ends the helper's input.
exec {from_helper}<&"${daemons[0]}" {to_helper}>&"${daemons[1]}"
exec {daemons[0]}<&- {daemons[1]}>&-
spec=
if ! read -r -t "$start_wait" -u "$from_helper" spec || [ -z "$spec" ]; then
  echo "windows-clients: the daemons did not all start within $start_wait s (their logs are in $scratch)" >&2
  exit 1
fi

status=0
output=$(PIANTA_TEST_CLIENTS=$spec no_proxy=127.0.0.1 NO_PROXY=127.0.0.1 \
  timeout "$test_wait" wine "$tests" 2>&1) || status=$?
unset spec
echo "$output" | grep -E '^\[ *(OK|FAILED|SKIPPED|PASSED) *\]' || true
if [ $status -ne 0 ]; then
  echo "$output" | tail -n 60
  echo "windows-clients: the clients' tests under Wine failed (status $status)" >&2
  exit 1
fi
# Every client tested, none skipped.
if grep -q '^\[  SKIPPED \]' <<<"$output" || ! grep -q "^\[  PASSED  \] ${#clients[@]} tests\." <<<"$output"; then
  echo "windows-clients: not every client was tested under Wine" >&2
  exit 1
fi

stop_daemons
trap - EXIT
# None of the daemons lives on.
left=$(pgrep -a -f "$scratch" || true)
if [ -n "$left" ]; then
  echo "windows-clients: daemons left running: $left" >&2
  exit 1
fi
