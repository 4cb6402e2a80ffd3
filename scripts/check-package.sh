#!/usr/bin/env bash
# Checks the Debian package the way a user gets it, without installing anything on this machine: makes
# it (scripts/package.sh), runs lintian on it (no finding of severity error), unpacks it into a scratch
# root (dpkg -x), validates the unpacked desktop entry and AppStream metainfo, runs the unpacked
# programs headless, and checks where an unpacked pianta keeps its settings. The scratch root and every
# process started here are gone at the end. Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=io.github.pianta.Pianta
icon_sizes=(16 24 32 48 64 128 256)
# The ordinary user the read-only cases run as when this script runs as root: root may write into any
# directory, whatever its mode says.
nobody=65534
# Long enough for the program to start, show its window and read its settings.
start_timeout_s=4

fail() {
  echo "check-package: $*" >&2
  exit 1
}

deb=$(bash scripts/package.sh "$@" | tail -n 1)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${BUILD_DIR:-build}/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in the build's CMakeCache.txt"

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  chmod -R u+w "$scratch" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# The read-only cases run as another user, who must be able to look into the scratch root.
chmod 755 "$scratch"

# --- The package's control fields.
[ "$(dpkg-deb -f "$deb" Package)" = pianta ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), project $version"
for field in Maintainer Section Description Depends; do
  [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "the package has no $field"
done
depends=$(dpkg-deb -f "$deb" Depends)
# What dpkg-shlibdeps must have found in the binaries.
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libpcre2-8-0 libcurl4 libc6; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# Links open through xdg-open; the window needs Qt's platform plugins, loaded at run time, and a Wayland
# session without XWayland Qt's Wayland platform.
for package in xdg-utils qt6-qpa-plugins qt6-wayland; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# --- lintian: warnings are reported, errors fail.
lintian_log="$scratch/lintian.log"
if ! lintian --fail-on error "$deb" >"$lintian_log" 2>&1; then
  cat "$lintian_log" >&2
  fail "lintian reports errors"
fi
sed 's/^/  lintian: /' "$lintian_log"

# --- The unpacked files.
root="$scratch/root"
dpkg -x "$deb" "$root"
desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
for file in usr/bin/pianta usr/bin/pianta-parse usr/bin/pianta-demo-site "${desktop#"$root/"}" "${metainfo#"$root/"}" \
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg" usr/share/doc/pianta/copyright \
  usr/share/doc/pianta/changelog.gz usr/share/man/man1/pianta.1.gz usr/share/man/man1/pianta-parse.1.gz \
  usr/share/man/man1/pianta-demo-site.1.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
# The demo site goes by the package's name only: a generic name on everyone's PATH is not ours to take.
for file in usr/bin/demo-site usr/share/man/man1/demo-site.1.gz; do
  [ ! -e "$root/$file" ] || fail "the package installs /$file"
done
# The manual page names the files the program keeps and its exit statuses.
manual=$(gzip -dc "$root/usr/share/man/man1/pianta.1.gz")
for word in config.ini pianta.db XDG_CONFIG_HOME XDG_STATE_HOME XDG_CACHE_HOME pages.db posters; do
  grep -qF "$word" <<<"$manual" || fail "the manual page pianta(1) does not name $word"
done
grep -qE '^3 when' <<<"$manual" || fail "the manual page pianta(1) does not give exit status 3"
for size in "${icon_sizes[@]}"; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a $size px PNG"
done

# Validators print their findings and fail on errors; a clean file prints nothing but a success line.
desktop_log=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $desktop_log"
[ -z "$desktop_log" ] || fail "desktop-file-validate: $desktop_log"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli rejects the metainfo"; }
appstreamcli validate-tree --no-net "$root" >"$scratch/appstream-tree.log" 2>&1 ||
  { cat "$scratch/appstream-tree.log" >&2; fail "appstreamcli rejects the installed tree"; }
# One id names the entry, the icon and the metainfo; the newest release of the metainfo and of the
# changelog is this version.
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's Icon is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "the metainfo launches no $app_id.desktop"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, the package's version $version"
changelog_newest=$(gzip -dc "$root/usr/share/doc/pianta/changelog.gz" | sed -n '1s/^pianta (\([^)]*\)).*/\1/p')
[ "$changelog_newest" = "$version" ] || fail "the changelog's newest entry is $changelog_newest, the package's version $version"

# --- The unpacked programs, with no display at all.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
bin="$root/usr/bin"
version_text=$("${headless[@]}" "$bin/pianta" --version) || fail "pianta --version failed"
[ "$(head -n 1 <<<"$version_text")" = "pianta $version (青鸾片台)" ] || fail "pianta --version: $version_text"
for library in Qt PCRE2 libcurl; do
  grep -qE "^$library [0-9]" <<<"$version_text" || fail "pianta --version names no $library version: $version_text"
done
status=0
"${headless[@]}" "$bin/pianta" --site ftp://mirror.example/ >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "pianta --site ftp://... exits with $status, not 2"
"$bin/pianta-parse" --help | grep -q '^usage: pianta-parse' || fail "pianta-parse --help"
pager=$("$bin/pianta-parse" --pager category tests/fixtures/category-page2.html)
[ "$pager" = $'2\n37\n1800+' ] || fail "the unpacked pianta-parse reads the fixture as: $pager"
"$bin/pianta-demo-site" --help | grep -q '^usage: pianta-demo-site' || fail "pianta-demo-site --help"

# --- Where the unpacked pianta keeps its settings, as --help names them.
home="$scratch/home"
mkdir -m 700 "$home" "$scratch/runtime"
user_env=(env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$scratch/runtime")
as_ordinary_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_ordinary_user=(setpriv --reuid="$nobody" --regid="$nobody" --clear-groups)
fi
settings_file() { "${headless[@]}" "${user_env[@]}" "$@" --help | sed -n 's/^Settings: //p'; }
installed="$home/config/pianta/config.ini"

[ "$(settings_file "$bin/pianta")" = "$installed" ] || fail "installed: settings at $(settings_file "$bin/pianta")"
printf '[a]\r\nb=1\r\n' >"$bin/config.ini"
chmod a-w "$bin"
[ "$(settings_file "${as_ordinary_user[@]}" "$bin/pianta")" = "$installed" ] ||
  fail "read-only directory with a config.ini: settings at $(settings_file "${as_ordinary_user[@]}" "$bin/pianta")"
chmod u+w "$bin"
[ "$(settings_file "$bin/pianta")" = "$bin/config.ini" ] || fail "writable directory with a config.ini: settings at $(settings_file "$bin/pianta")"
rm "$bin/config.ini"
touch "$bin/pianta.portable"
chmod a-w "$bin"
[ "$(settings_file "${as_ordinary_user[@]}" "$bin/pianta")" = "$bin/config.ini" ] ||
  fail "read-only directory with pianta.portable: settings at $(settings_file "${as_ordinary_user[@]}" "$bin/pianta")"
chmod u+w "$bin"
rm "$bin/pianta.portable"

# --- The unpacked pianta started for real (offscreen, against the unpacked demo site): it runs, and
# writes nothing beside itself (its settings folder under XDG_CONFIG_HOME comes with its first write;
# the unit tests of the data location write there).
"$bin/pianta-demo-site" --port 0 >"$scratch/demo-site.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/demo-site.log" ] && break; sleep 0.1; done
base=$(head -n 1 "$scratch/demo-site.log")
case "$base" in http://127.0.0.1:*) ;; *) fail "the unpacked pianta-demo-site did not start: $base" ;; esac
QT_QPA_PLATFORM=offscreen "${user_env[@]}" "$bin/pianta" --site "$base" --forum "$base" >"$scratch/pianta.log" 2>&1 &
pianta_pid=$!
pids+=("$pianta_pid")
sleep "$start_timeout_s"
kill -0 "$pianta_pid" 2>/dev/null || { cat "$scratch/pianta.log" >&2; fail "the unpacked pianta ended on its own"; }
[ ! -e "$home/config/pianta/config.ini" ] || fail "the unpacked pianta wrote settings without being asked to"
extra=$(ls "$bin" | grep -vxE 'pianta|pianta-parse|pianta-demo-site' || true)
[ -z "$extra" ] || fail "the unpacked pianta wrote beside itself: $extra"

echo "check-package: $deb: lintian without errors, desktop entry and metainfo valid, the unpacked programs run, settings in the right place"
