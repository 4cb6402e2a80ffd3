#!/usr/bin/env bash
# Tries the packed Windows build under Wine, as a user would, each part in a fresh Wine prefix
# (scripts/windows-wine.sh: no menu entries in the home folder, the prefix's desktop its own):
#   the zip: the user's README.txt, the licences, qt.conf and the manifest are there; --help names the
#   files with Windows' separators; small text is drawn whole at 96 and 144 dpi (text_ink_check.exe on
#   the windows platform); pianta.exe starts on a virtual display against the Linux demo site (--site),
#   its first run is made (windows-try-session.sh: settings saved, a category browsed), and config.ini,
#   the store and the browsed page are found beside pianta.exe, the lock beside config.ini hidden;
#   screenshots at 96 and 144 dpi are kept as build-win/pianta-win-try*.png;
#   the installer: its version resource; into a folder of the user's own files (C:\Tools), it refuses
#   to overwrite a file it did not put there, installs beside the others, writes the uninstall entry,
#   the Start-menu entry and the desktop shortcut; while the program runs, neither the uninstaller nor an
#   upgrade changes anything; the uninstaller then removes exactly what was installed, keeps the
#   settings and removes the cache (%LOCALAPPDATA%\pianta\cache); a per-user install goes under
#   %LOCALAPPDATA%\Programs and its uninstall with /RemoveSettings removes the settings too.
#   windows-try.sh BUILD_DIR VERSION LINUX_DEMO_SITE
set -euo pipefail
build=$1
version=$2
demo_site=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=windows-wine.sh
. "$here/windows-wine.sh"
scratch=$(mktemp -d)
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  WINEPREFIX=$scratch/wine wineserver -k 2>/dev/null || true
  WINEPREFIX=$scratch/setup wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
unset WINEPATH WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR
# Nothing a program here asks for leaves the machine: the demo site is on 127.0.0.1.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=127.0.0.1,localhost
fail() { echo "windows-try: $*" >&2; exit 1; }
user=$(id -un)

# ---- the zip --------------------------------------------------------------------------------------
export WINEPREFIX=$scratch/wine
wine_new_prefix
(cd "$scratch" && unzip -q "$build/pianta-$version-win64.zip")
folder=$scratch/pianta-$version-win64
for shipped in README.txt qt.conf licenses/README.txt licenses/SOURCE.txt licenses/Qt/LGPL-3.0-only.txt \
               licenses/WenQuanYi-Zen-Hei/GPL-2.txt licenses/pianta/LICENSE.txt \
               licenses/QtKeychain/COPYING.txt; do
  [ -s "$folder/$shipped" ] || fail "the zip has no $shipped"
done
[ ! -e "$folder/README.md" ] || fail "the zip ships the developers' README.md"
grep -q '便携版' "$folder/README.txt" && grep -q 'Portable' "$folder/README.txt" \
  || fail "README.txt is not the user's README in Chinese and English"
# The application manifest: per-monitor DPI awareness (v2) and the Windows versions it is made for.
manifest=$(wrestool -x --raw -t 24 "$folder/pianta.exe" 2>/dev/null || true)
grep -q 'PerMonitorV2' <<<"$manifest" && grep -q '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' <<<"$manifest" \
  || fail "pianta.exe has no manifest declaring per-monitor DPI awareness v2 and Windows 10"
# --help names the files as Windows writes paths.
settings_line=$(wine "$folder/pianta.exe" --help 2>/dev/null | tr -d '\r' | grep '^Settings: ' || true)
[ -n "$settings_line" ] || fail "pianta.exe --help names no settings file"
[[ "$settings_line" != */* ]] || fail "pianta.exe --help mixes separators: $settings_line"

# Logical dots per inch of the prefix's screen, as Windows' display scale sets them.
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}
# Small text at 96 and 144 dpi, drawn by the font engine the package runs with, in its own folder.
cp "$build/bin/text_ink_check.exe" "$folder/"
for dpi in 96 144; do
  set_dpi "$dpi"
  xvfb-run -a -n 50 -s "-screen 0 1280x900x24" wine "$folder/text_ink_check.exe" >"$scratch/ink" 2>&1 \
    || { cat "$scratch/ink" >&2; fail "small text is not drawn whole at $dpi dpi"; }
  tr -d '\r' <"$scratch/ink"
done
rm "$folder/text_ink_check.exe"
set_dpi 96

"$demo_site" --port 0 >"$scratch/site" 2>&1 &
demo_pid=$!
for _ in $(seq 100); do [ -s "$scratch/site" ] && break; sleep 0.1; done
base=$(head -n 1 "$scratch/site")
case "$base" in http://*) ;; *) fail "the demo site did not start: $base" ;; esac

xvfb-run -a -n 50 -s "-screen 0 1280x900x24" \
  bash "$here/windows-try-session.sh" "$folder/pianta.exe" "$base" "$build/pianta-win-try.png" \
  || fail "pianta.exe did not keep running under Wine through its first run"
wineserver -k 2>/dev/null || true
wineserver -w
# The zip is portable: what the program keeps goes beside pianta.exe, never under the profile's folders.
[ -f "$folder/config.ini" ] && iconv -f GB18030 -t UTF-8 "$folder/config.ini" | tr -d '\r' | grep -qx '透明度=200' \
  || fail "pianta.exe did not save its settings beside itself"
[ -f "$folder/pianta.db" ] || fail "pianta.exe did not keep its store beside itself"
[ ! -e "$WINEPREFIX/drive_c/users/$user/AppData/Roaming/pianta" ] \
  || fail "pianta.exe wrote under %APPDATA% although it runs from the zip"
# The lock beside config.ini is the program's, hidden from the user.
wine cmd /c attrib "$(winepath -w "$folder/config.ini.lock")" 2>/dev/null | tr -d '\r' | grep -q '^ *[A-Z ]*H' \
  || fail "config.ini.lock is not hidden"
# The listing came from the demo site: its page is in the page cache beside the program (read from a
# copy, as the program was ended without closing its database).
cp -r "$folder/cache" "$scratch/cache-copy"
pages=$(sqlite3 "$scratch/cache-copy/pages.db" "SELECT count(*) FROM pages WHERE url LIKE '${base}index.php?%'")
[ "$pages" -ge 1 ] || fail "pianta.exe browsed nothing of the demo site"
echo "pianta.exe: first run saved config.ini beside itself and browsed $pages page(s) of the demo site;" \
  "screenshot: $build/pianta-win-try.png"
# The program as it opens at 144 dpi (150 %), for a person to look at.
set_dpi 144
xvfb-run -a -n 50 -s "-screen 0 1600x1000x24" bash -c '
  wine "$1" --site "$2" & sleep 12; import -window root "$3"; kill $! 2>/dev/null || true' _ \
  "$folder/pianta.exe" "$base" "$build/pianta-win-try-144dpi.png" >/dev/null 2>&1 || true
wineserver -k 2>/dev/null || true
wineserver -w
echo "screenshot at 144 dpi: $build/pianta-win-try-144dpi.png"

# ---- the installer --------------------------------------------------------------------------------
setup=$build/pianta-$version-setup.exe
# Its version resource names the program and the version (UTF-16 text).
resource=$(wrestool -x --raw -t 16 "$setup" 2>/dev/null | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' || true)
grep -q "ProductVersion.*$version" <<<"$resource" && grep -q '青鸾片台' <<<"$resource" \
  || fail "setup.exe carries no version resource naming 青鸾片台 $version"

export WINEPREFIX=$scratch/setup
wine_new_prefix
drive=$WINEPREFIX/drive_c
profile=$drive/users/$user
roaming=$profile/AppData/Roaming
local_data=$profile/AppData/Local
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\pianta'
menu_entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/青鸾片台.lnk"
desktop_entry="$drive/users/Public/Desktop/青鸾片台.lnk"
tools=$drive/Tools
# A folder of the user's own, with names the package uses too (platforms\, fonts\, a README).
mkdir -p "$tools/fonts" "$tools/platforms"
for own in mytool.exe helper.dll README.md fonts/myfont.ttf platforms/notes.txt README.txt; do
  echo "the user's $own" >"$tools/$own"
done
own_files() { (cd "$tools" && sha256sum mytool.exe helper.dll README.md fonts/myfont.ttf platforms/notes.txt); }
own_before=$(own_files)
run_setup() { wine "$setup" /S "$@" >/dev/null 2>&1 && echo 0 || echo $?; }
# Uninstalls in place (_?=), so that its exit status is the uninstaller's own.
run_uninstall() { wine "$1\\uninstall.exe" /S "${@:2}" "_?=$1" >/dev/null 2>&1 && echo 0 || echo $?; }
registry_value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'; }

# The user's README.txt has the name of the package's: the silent install refuses to overwrite it.
status=$(run_setup '/D=C:\Tools')
[ "$status" != 0 ] || fail "the installer overwrote the user's README.txt without asking"
[ "$(cat "$tools/README.txt")" = "the user's README.txt" ] && [ ! -e "$tools/pianta.exe" ] \
  || fail "the installer changed the folder although it refused to install"
rm "$tools/README.txt"

status=$(run_setup '/D=C:\Tools')
[ "$status" = 0 ] && [ -f "$tools/pianta.exe" ] && [ -f "$menu_entry" ] && [ -f "$desktop_entry" ] \
  || fail "the installer did not install into C:\\Tools (status $status)"
[ "$(own_files)" = "$own_before" ] || fail "the installer changed the user's files"
[ "$(registry_value DisplayVersion)" = "$version" ] && [ "$(registry_value Publisher)" = "The Pianta developers" ] \
  || fail "the uninstall entry lacks the version or the publisher"
size=$(registry_value EstimatedSize)
[ $((size)) -gt 10000 ] || fail "the uninstall entry's EstimatedSize is $size"
echo "installer: installed beside the user's files; the uninstall entry says $version, $(registry_value Publisher), $((size)) KB"

# While the program runs, the uninstaller and an upgrade change nothing and fail.
xvfb-run -a -n 50 -s "-screen 0 1280x900x24" wine 'C:\Tools\pianta.exe' --site "$base" >/dev/null 2>&1 &
program=$!
for _ in $(seq 150); do [ -d "$local_data/pianta/cache" ] && break; sleep 0.2; done
[ -d "$local_data/pianta/cache" ] || fail "the installed program made no cache under %LOCALAPPDATA%\\pianta\\cache"
[ ! -e "$local_data/cache/pianta" ] || fail "the installed program made a cache under %LOCALAPPDATA%\\cache"
status=$(run_uninstall 'C:\Tools')
[ "$status" != 0 ] || fail "the uninstaller reported success while the program ran"
[ -f "$tools/pianta.exe" ] && [ -f "$tools/Qt6Core.dll" ] && [ -f "$menu_entry" ] && [ -n "$(registry_value DisplayVersion)" ] \
  || fail "the uninstaller removed part of the install while the program ran"
status=$(run_setup '/D=C:\Tools')
[ "$status" != 0 ] && [ -f "$tools/uninstall.lst" ] || fail "the upgrade went on while the program ran (status $status)"
wine taskkill /f /im pianta.exe >/dev/null 2>&1 || true
wait "$program" 2>/dev/null || true
wineserver -w
echo "installer: the uninstaller and an upgrade left the install whole while the program ran"

# An upgrade over the install, then the uninstall: exactly what was installed goes, the user's files
# and the settings stay, the cache goes.
status=$(run_setup '/D=C:\Tools')
[ "$status" = 0 ] || fail "the upgrade failed (status $status)"
[ -d "$local_data/pianta/cache" ] || fail "the upgrade removed the cache"
mkdir -p "$roaming/pianta" "$local_data/pianta/cache"
echo "[a]" >"$roaming/pianta/config.ini"
echo "page" >"$local_data/pianta/cache/pages.db"
wine 'C:\Tools\uninstall.exe' /S >/dev/null 2>&1
# The uninstaller runs on from a copy of itself.
for _ in $(seq 150); do [ -e "$tools/uninstall.exe" ] || break; sleep 0.2; done
wineserver -w
left=$(cd "$tools" && find . -type f | sed 's|^\./||' | sort | paste -sd ' ')
[ "$left" = "README.md fonts/myfont.ttf helper.dll mytool.exe platforms/notes.txt" ] \
  || fail "after the uninstall the folder holds: $left"
[ "$(own_files)" = "$own_before" ] || fail "the uninstaller changed the user's files"
[ ! -e "$menu_entry" ] && [ ! -e "$desktop_entry" ] && [ -z "$(registry_value DisplayVersion)" ] \
  || fail "the uninstaller left its shortcuts or its uninstall entry"
[ -f "$roaming/pianta/config.ini" ] || fail "the uninstaller removed the settings it was not asked to"
[ ! -e "$local_data/pianta/cache" ] || fail "the uninstaller left the cache"
echo "installer: the uninstaller removed exactly what was installed, kept the settings, removed the cache"

# For the current user only: under %LOCALAPPDATA%\Programs, listed for that user; its uninstall told
# to remove the settings removes them.
status=$(run_setup /CurrentUser)
per_user=$local_data/Programs/pianta
[ "$status" = 0 ] && [ -f "$per_user/pianta.exe" ] || fail "the per-user install failed (status $status)"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\pianta'
[ "$(registry_value DisplayVersion)" = "$version" ] || fail "the per-user install has no uninstall entry of the user's"
status=$(run_uninstall "$(winepath -w "$per_user")" /CurrentUser /RemoveSettings)
[ "$status" = 0 ] && [ ! -e "$per_user/pianta.exe" ] && [ ! -e "$roaming/pianta" ] \
  || fail "the per-user uninstall with /RemoveSettings left the program or the settings (status $status)"
echo "installer: per-user install and uninstall; /RemoveSettings removed the settings"
