#!/usr/bin/env bash
# scripts/run.sh on a machine that has nothing yet: it asks apt-get for what building and running need
# and nothing of the developer's tool chain, configures a first build without the tests and benchmarks,
# and builds only the program and the demo site. apt-get, dpkg-query, cmake and ninja are stand-ins that
# record what they were asked; nothing is installed or built.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "run-setup-test: $*" >&2
  exit 1
}

mkdir "$scratch/bin"
for tool in apt-get cmake ninja; do
  printf '#!/bin/sh\necho "$*" >>"%s/%s.log"\n' "$scratch" "$tool" >"$scratch/bin/$tool"
done
# Nothing is installed; the script runs as root, so no sudo.
printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$scratch/bin/id"
chmod +x "$scratch/bin/"*

# Without a display run.sh stops after the build, before it starts anything.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$scratch/bin:$PATH" BUILD_DIR="$scratch/build" \
  bash "$repo/scripts/run.sh" >"$scratch/out.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$scratch/out.log" >&2; fail "run.sh ended with $status, not 1 for no display"; }
grep -q "needs a display" "$scratch/out.log" || fail "run.sh did not stop for want of a display"

installed=" $(grep -h '^install' "$scratch/apt-get.log" | tr '\n' ' ') "
for needed in cmake ninja-build qt6-base-dev qt6-base-dev-tools libpcre2-dev libcurl4-openssl-dev libsqlite3-dev \
  libcpp-httplib-dev fonts-wqy-zenhei xdg-utils; do
  [[ "$installed" == *" $needed "* ]] || fail "run.sh does not install $needed: $installed"
done
for tool in libgtest-dev libgmock-dev libbenchmark-dev clang clang-format lintian appstream \
  desktop-file-utils librsvg2-bin xvfb; do
  [[ "$installed" != *" $tool "* ]] || fail "run.sh installs $tool, which only the tests need"
done
grep -q -- "-DPIANTA_TESTS=OFF" "$scratch/cmake.log" || fail "a first build configures the tests: $(cat "$scratch/cmake.log")"
grep -q -- "-DPIANTA_BENCH=OFF" "$scratch/cmake.log" || fail "a first build configures the benchmarks"
[ "$(cat "$scratch/ninja.log")" = "-C $scratch/build --quiet pianta pianta-demo-site" ] ||
  fail "run.sh builds more than the program and the demo site: $(cat "$scratch/ninja.log")"
echo "run-setup-test: run.sh installs and builds only what running needs"
