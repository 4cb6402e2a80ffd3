#!/usr/bin/env bash
# Tries the packed Windows build under Wine, each in a fresh Wine prefix:
#   the zip: unpacked, pianta.exe starts on a virtual display against the Linux demo site (--site) and
#   runs until stopped, and a screenshot of it is kept as build-win/pianta-win-start.png;
#   the installer: installs silently under Program Files with its Start-menu entry, and the uninstaller
#   removes both.
#   windows-try.sh BUILD_DIR VERSION LINUX_DEMO_SITE
set -euo pipefail
build=$1
version=$2
demo_site=$3
scratch=$(mktemp -d)
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  WINEPREFIX=$scratch/wine wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
export WINEPREFIX=$scratch/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH WINEQT_QPA_PLATFORM
wineboot -i >/dev/null 2>&1
wineserver -w

"$demo_site" --port 0 >"$scratch/site" 2>&1 &
demo_pid=$!
for _ in $(seq 100); do [ -s "$scratch/site" ] && break; sleep 0.1; done
base=$(head -n 1 "$scratch/site")
case "$base" in http://*) ;; *) echo "the demo site did not start: $base" >&2; exit 1;; esac

# How long the program is given to show its window and load the first listing.
start_seconds=20
(cd "$scratch" && unzip -q "$build/pianta-$version-win64.zip")
folder=$scratch/pianta-$version-win64
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  wine '$folder/pianta.exe' --site '$base' & pid=\$!
  sleep $start_seconds
  import -window root '$build/pianta-win-start.png'
  kill -0 \$pid || exit 1
  kill \$pid; wineserver -k; exit 0" || { echo "pianta.exe did not keep running under Wine" >&2; exit 1; }
# The zip is portable: what the program keeps goes beside pianta.exe, never under the profile's folders
# (config.ini itself is written at the first save of the settings page).
[ -f "$folder/pianta.db" ] || { echo "pianta.exe did not keep its store beside itself" >&2; exit 1; }
[ ! -e "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/pianta" ] \
  || { echo "pianta.exe wrote under %APPDATA% although it runs from the zip" >&2; exit 1; }
echo "pianta.exe ran for $start_seconds s, its store beside it; screenshot: $build/pianta-win-start.png"

installed="$WINEPREFIX/drive_c/Program Files/pianta"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/青鸾片台.lnk"
wine "$build/pianta-$version-setup.exe" /S
wineserver -w
[ -f "$installed/pianta.exe" ] && [ -f "$menu_entry" ] || { echo "the installer did not install" >&2; exit 1; }
wine 'C:\Program Files\pianta\uninstall.exe' /S
# The uninstaller runs on from a copy of itself.
for _ in $(seq 100); do [ -e "$installed" ] || break; sleep 0.2; done
wineserver -w
[ ! -e "$installed" ] && [ ! -e "$menu_entry" ] || { echo "the uninstaller left the program behind" >&2; exit 1; }
echo "installer: installs and uninstalls"
