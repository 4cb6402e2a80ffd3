#!/usr/bin/env bash
# Builds (scripts/build.sh) and makes the Debian package with CPack in build/ (or $BUILD_DIR). Extra
# arguments go to cmake's configure step. The last line printed is the package's path, e.g.
# build/pianta_3.3_amd64.deb; install it with: sudo apt install ./build/pianta_3.3_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
bash scripts/build.sh "$@"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! (cd "$build_dir" && cpack -G DEB) >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
# CPack names the package it made: "CPack: - package: /path/pianta_3.3_amd64.deb generated."
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log")
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  cat "$log" >&2
  echo "package.sh: CPack made no .deb" >&2
  exit 1
fi
realpath --relative-to=. "$deb"
