#!/usr/bin/env bash
# Installs what is missing, builds, and runs pianta. Without PIANTA_SITE it starts the bundled demo site
# on 127.0.0.1 and points the program at it, the forum's logo and home page included (unless
# PIANTA_FORUM names another forum): nothing is asked of any other machine. The demo site stops when the
# program exits.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "pianta needs a display: none is set (run it on a desktop, or under xvfb-run)." >&2
  exit 1
fi

demo_pid=""
cleanup() { [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${PIANTA_SITE:-}" ]; then
  log=$(mktemp)
  build/tools/demo-site/demo-site --port 0 >"$log" 2>&1 &
  demo_pid=$!
  # Its first line is the base address it serves.
  for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
  base=$(head -n 1 "$log")
  case "$base" in http://*) ;; *) echo "the demo site did not start: $base" >&2; exit 1;; esac
  export PIANTA_SITE="$base"
  export PIANTA_FORUM="${PIANTA_FORUM:-$base}"
  echo "Demo site: $PIANTA_SITE"
fi
build/src/app/pianta
