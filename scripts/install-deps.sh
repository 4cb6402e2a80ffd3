#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need. Idempotent: quiet and quick
# when everything is present. Runs apt-get as root (through sudo when not root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libpcre2-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-zenhei xvfb xauth
  clang libclang-rt-14-dev clang-format
  librsvg2-bin desktop-file-utils appstream dpkg-dev file lintian
  # scripts/desktop-check.sh: a window manager, a tray, a Wayland compositor with XWayland, and the
  # tools that read and drive windows; the program's Wayland platform plugin
  openbox trayer xdotool x11-utils imagemagick weston xwayland qt6-wayland
)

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
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
