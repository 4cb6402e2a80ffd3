#!/bin/sh
# Runs a test program in a network namespace of its own, with no interface but a loopback that is down,
# so that any connection it tried, to 127.0.0.1 too, would fail. Exits 77 (skipped) where neither a
# namespace as root (unshare -n) nor one as an unprivileged user (unshare -rn) can be had.
#   without-network.sh PROGRAM [ARGUMENTS...]
set -u
program="$1"
shift
for how in -n -rn; do
  if unshare "$how" true 2>/dev/null; then
    exec unshare "$how" "$program" "$@"
  fi
done
echo "not run: this system gives no network namespace (unshare -n and unshare -rn were refused)" >&2
exit 77
