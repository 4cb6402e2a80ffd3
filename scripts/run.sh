#!/usr/bin/env bash
# Installs what is missing, builds, and runs pianta. Without PIANTA_SITE it starts the bundled demo site
# on 127.0.0.1 and points the program at it, the forum's logo and home page included (unless
# PIANTA_FORUM names another forum): nothing is asked of any other machine. The demo site stops when the
# program exits.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what building and running need; scripts/test.sh installs the tools for the tests.
bash scripts/install-deps.sh run
# A first build leaves out the tests and benchmarks, whose libraries come with scripts/test.sh; a build
# folder configured before keeps its options. Either way only the program and the demo site are built.
configure=()
[ -f "${BUILD_DIR:-build}/CMakeCache.txt" ] || configure=(-DPIANTA_TESTS=OFF -DPIANTA_BENCH=OFF)
BUILD_TARGETS="pianta pianta-demo-site" bash scripts/build.sh "${configure[@]}"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "pianta needs a display: none is set (run it on a desktop, or under xvfb-run)." >&2
  exit 1
fi

demo_pid=""
cleanup() { [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${PIANTA_SITE:-}" ]; then
  log=$(mktemp)
  "${BUILD_DIR:-build}/tools/demo-site/pianta-demo-site" --port 0 >"$log" 2>&1 &
  demo_pid=$!
  # Its first line is the base address it serves.
  for _ in $(seq 100); do [ -s "$log" ] && break; sleep 0.1; done
  base=$(head -n 1 "$log")
  case "$base" in http://*) ;; *) echo "the demo site did not start: $base" >&2; exit 1;; esac
  export PIANTA_SITE="$base"
  export PIANTA_FORUM="${PIANTA_FORUM:-$base}"
  echo "Demo site: $PIANTA_SITE"
fi
"${BUILD_DIR:-build}/src/app/pianta"
