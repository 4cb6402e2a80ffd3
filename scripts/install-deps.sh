#!/usr/bin/env bash
# Installs the Debian packages pianta needs. Idempotent: quiet and quick when everything is present.
# Runs apt-get as root (through sudo when not root).
#   bash scripts/install-deps.sh          # everything: building, running, the tests, the package checks,
#                                         # the sanitizer and fuzz builds (scripts/test.sh and CI)
#   bash scripts/install-deps.sh run      # only what building and running the program need (scripts/run.sh)
#   bash scripts/install-deps.sh --list [run]   # prints the packages, one a line, and installs nothing
set -euo pipefail

# Building the program and the demo site, and running them: the compilers and build tools, Qt (its
# platform plugins come with qt6-base-dev; its moc, rcc and uic, which compiles the settings page's form
# files, with qt6-base-dev-tools), the libraries, a CJK font the lists are drawn in, and xdg-open, which
# opens links and pages.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libpcre2-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev
  zlib1g-dev
  qtkeychain-qt6-dev
  fonts-wqy-zenhei xdg-utils
)
# The rest of the developer's tool chain: the test and benchmark libraries, a headless X server for the
# window tests, the download clients and the keyring the tests start on 127.0.0.1 (core_client_tests,
# core_keyring_tests; installed here, never by a test), clang for the sanitizer and fuzz builds and for
# formatting, and what makes and checks the Debian package (the icon's bitmaps, the desktop-entry and
# AppStream validators, lintian).
tool_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  qbittorrent-nox transmission-daemon aria2 deluged deluge-web
  gnome-keyring dbus dbus-x11 libsecret-tools
  clang libclang-rt-14-dev clang-format
  librsvg2-bin desktop-file-utils appstream dpkg-dev file lintian
  # scripts/desktop-check.sh: a window manager, a tray, a Wayland compositor with XWayland, and the
  # tools that read and drive windows; the program's Wayland platform plugin
  openbox trayer xdotool x11-utils imagemagick weston xwayland qt6-wayland
)

list=0
if [ "${1:-}" = "--list" ]; then
  list=1
  shift
fi
case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${tool_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--list] [run|all]" >&2; exit 2 ;;
esac
if [ "$list" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
# The download clients come with system services (transmission-daemon's starts at once where it can):
# none is started here, where only the tests' own daemons on 127.0.0.1 should run.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
