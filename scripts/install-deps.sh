#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need. Idempotent: quiet and quick
# when everything is present. Runs apt-get as root (through sudo when not root).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libpcre2-dev libcurl4-openssl-dev libsqlite3-dev libcpp-httplib-dev zlib1g-dev
  qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The download clients and the keyring the tests start on 127.0.0.1 (core_client_tests,
  # core_keyring_tests); installed here, never by a test.
  qbittorrent-nox transmission-daemon aria2 deluged deluge-web
  gnome-keyring dbus dbus-x11 libsecret-tools
  fonts-wqy-zenhei xvfb xauth
  clang libclang-rt-14-dev clang-format
  librsvg2-bin desktop-file-utils appstream dpkg-dev file lintian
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
# The download clients come with system services (transmission-daemon's starts at once where it can):
# none is started here, where only the tests' own daemons on 127.0.0.1 should run.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
