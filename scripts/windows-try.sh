#!/usr/bin/env bash
# Tries the packed Windows build under Wine, each in a fresh Wine prefix:
#   the zip: unpacked, pianta.exe starts on a virtual display against the Linux demo site (--site), its
#   first run is made (windows-try-session.sh: settings saved, a category browsed), and config.ini, the
#   store and the browsed page are found beside pianta.exe; a screenshot is kept as
#   build-win/pianta-win-try.png;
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

(cd "$scratch" && unzip -q "$build/pianta-$version-win64.zip")
folder=$scratch/pianta-$version-win64
xvfb-run -a -s "-screen 0 1280x900x24" \
  bash "$(dirname "$0")/windows-try-session.sh" "$folder/pianta.exe" "$base" "$build/pianta-win-try.png" \
  || { echo "pianta.exe did not keep running under Wine through its first run" >&2; exit 1; }
wineserver -k 2>/dev/null || true
wineserver -w
# The zip is portable: what the program keeps goes beside pianta.exe, never under the profile's folders.
[ -f "$folder/config.ini" ] && iconv -f GB18030 -t UTF-8 "$folder/config.ini" | tr -d '\r' | grep -qx '透明度=200' \
  || { echo "pianta.exe did not save its settings beside itself" >&2; exit 1; }
[ -f "$folder/pianta.db" ] || { echo "pianta.exe did not keep its store beside itself" >&2; exit 1; }
[ ! -e "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/pianta" ] \
  || { echo "pianta.exe wrote under %APPDATA% although it runs from the zip" >&2; exit 1; }
# The listing came from the demo site: its page is in the page cache beside the program (read from a
# copy, as the program was ended without closing its database).
cp -r "$folder/cache" "$scratch/cache-copy"
pages=$(sqlite3 "$scratch/cache-copy/pages.db" "SELECT count(*) FROM pages WHERE url LIKE '${base}index.php?%'")
[ "$pages" -ge 1 ] || { echo "pianta.exe browsed nothing of the demo site" >&2; exit 1; }
echo "pianta.exe: first run saved config.ini beside itself and browsed $pages page(s) of the demo site;" \
  "screenshot: $build/pianta-win-try.png"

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
