#!/usr/bin/env bash
# The Windows build, from a clean clone: the Linux pianta-parse, demo site and download-client launcher
# (build/, in the Linux environment), the libraries (scripts/windows-deps.sh, built once per recipe, and
# checked by windows-deps-check.sh), pianta.exe, pianta-parse.exe and the tests cross-built with MinGW-w64 into
# build-win/, the tests run under Wine (offscreen platform; the failed ones once more, by name), the
# download-client adapters under Wine against the real Linux daemons on 127.0.0.1 (windows-clients.sh),
# pianta-parse.exe compared byte for byte with the Linux build's on every fixture, then
# build-win/pianta-<version>-win64.zip (portable: settings beside pianta.exe) and
# build-win/pianta-<version>-setup.exe (installer: settings under %APPDATA%\pianta), both tried under
# Wine (windows-try.sh). No Wine run leaves menu entries in the home folder. Environment:
#   PIANTA_WIN_SKIP_TESTS=1  build and pack only
#   PIANTA_WIN_JOBS=N        parallel jobs (default: every core, at most 8)
#   PIANTA_WIN_CACHE=DIR     where the libraries are kept (default ~/.cache/pianta-win)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
started=$(date +%s)
step() { echo "== $1 ($(( $(date +%s) - started )) s)"; }
# Parallel jobs: every core, and at most 8, as the machine is shared with other builds.
max_jobs=8
jobs=${PIANTA_WIN_JOBS:-$(($(nproc) < max_jobs ? $(nproc) : max_jobs))}

# The Linux build the parity check, the clients' check and the try need, in the Linux environment
# whatever the caller's is (this script's own exports for the Windows libraries come later; a caller's
# pkg-config search path for MinGW libraries would give the Linux build MinGW's PCRE2). A build/
# configured in such an environment before is configured afresh.
linux_build() {
  local fresh=()
  if [ -f build/CMakeCache.txt ] && grep -q 'pianta-win\|x86_64-w64-mingw32' build/CMakeCache.txt; then
    echo "build/ was configured against the Windows libraries: configured afresh"
    fresh=(--fresh)
  fi
  # Only the three tools, with at most 6 jobs (the Linux build's limit on a shared machine).
  env -u PKG_CONFIG_LIBDIR -u PKG_CONFIG_PATH -u PKG_CONFIG_SYSROOT_DIR -u PIANTA_WIN_PREFIX \
    -u CMAKE_PREFIX_PATH -u CMAKE_TOOLCHAIN_FILE bash -c '
      cmake "$@" -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
        -DPIANTA_TESTS=ON >/dev/null
      ninja -C build --quiet -j"$0" pianta-parse pianta-demo-site pianta-client-daemons' \
    "$((jobs < 6 ? jobs : 6))" "${fresh[@]}"
}
linux_parse=$root/build/tools/pianta-parse/pianta-parse
demo_site=$root/build/tools/demo-site/pianta-demo-site
if [ "${PIANTA_WIN_SKIP_TESTS:-0}" != 1 ]; then
  step "the Linux build (pianta-parse, the demo site, the download-client launcher)"
  bash scripts/install-deps.sh
  linux_build
  # A Linux program, linked against the system's libraries.
  file -L "$linux_parse" | grep -q 'ELF 64-bit' || { echo "$linux_parse is not a Linux program" >&2; exit 1; }
fi

step "libraries"
# The tools of the build, the tests and the try: Wine; NSIS; the icon drawn from the SVG artwork; a
# virtual display, a window manager, clicks and screenshots; the page cache read; the resources of the
# .exe files read; the licence texts gathered.
tools=(wine wine64 nsis zip unzip xvfb xauth openbox imagemagick x11-apps librsvg2-bin xdotool sqlite3
       icoutils python3 file fonts-wqy-zenhei)
missing=()
for tool in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q "install ok installed" || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
prefix=$(bash scripts/windows-deps.sh | tail -1)
bash scripts/windows-deps-check.sh
export PIANTA_WIN_PREFIX=$prefix
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
mingw_dlls=/usr/x86_64-w64-mingw32/lib
dll_path=("$build/bin" "$prefix/bin" "$gcc_dlls" "$mingw_dlls")

# Wine: a prefix of the build's own (scripts/windows-wine.sh: quiet, no menu entries in the home
# folder); the DLLs found where they were built. Wine hands WINE<name> on to the program as <name>:
# Qt's variables pass so.
# shellcheck source=windows-wine.sh
. scripts/windows-wine.sh
mkdir -p "$build"
menu_stamp=$build/.wine-menu-stamp
touch "$menu_stamp"
export WINEPREFIX=${PIANTA_WINEPREFIX:-$build/wine}
export WINEPATH
WINEPATH=$(IFS=';'; echo "${dll_path[*]}")
export WINEQT_QPA_PLATFORM=offscreen
# The headless platform on Windows finds fonts in one folder only: the window tests get the CJK font the
# zip ships, as the Linux tests have it from the system.
export WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/wqy
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "wine prefix"
  wine_new_prefix
fi
wine_own_folders
# One Wine server for the whole run, with the programs Wine starts on demand started here, with no
# test's output to inherit: its services (which a program started while no server runs starts), and
# its desktop process (explorer.exe /desktop), which the first program that makes a window starts (a Qt
# event loop makes one, on the offscreen platform too). The desktop process lives on while any program
# uses the desktop and holds open the output it inherited: when a test had started it, CTest waited
# for that test's output to end, although its program had ended, until the test's time-out (about one
# full run in two; whichever test was the first to make a window while no other did). So the desktop is
# started here and kept in use for the whole run by a program of the script's own (Notepad, on Wine's
# null display driver: no window shows). The tests draw offscreen: no display.
unset DISPLAY WAYLAND_DISPLAY
wineserver -p >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 </dev/null
wine notepad.exe >/dev/null 2>&1 </dev/null &
for _ in $(seq 100); do pgrep -f 'explorer.exe /desktop' >/dev/null && break; sleep 0.1; done
# Every program of the server runs now, none holding this script's output.
ours() { grep -qzx "WINEPREFIX=$WINEPREFIX" "/proc/$1/environ" 2>/dev/null; }
desktop=0
for process in $(pgrep -f '^C:\\windows\\' || true); do
  ours "$process" || continue
  case "$(tr '\0' ' ' <"/proc/$process/cmdline")" in *'explorer.exe /desktop'*) desktop=1 ;; esac
  for fd in 1 2; do
    case "$(readlink "/proc/$process/fd/$fd" 2>/dev/null)" in
      pipe:* | /dev/pts/*) echo "Wine's $(tr '\0' ' ' <"/proc/$process/cmdline") holds an output" >&2; exit 1 ;;
    esac
  done
done
[ $desktop -eq 1 ] || { echo "Wine's desktop process did not start" >&2; exit 1; }

step "configure"
# A build configured against another prefix (a recipe changed since) is configured afresh: CMake keeps
# the paths of the libraries it found.
fresh=()
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix" "$build/CMakeCache.txt"; then
  fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/bin" -DPIANTA_BENCH=OFF -DPIANTA_WERROR=ON >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

step "build"
nice -n 10 ninja -C "$build" --quiet -j"$jobs"

if [ "${PIANTA_WIN_SKIP_TESTS:-0}" != 1 ]; then
  step "tests under Wine"
  bash scripts/windows-rerun-check.sh
  # Tests that cannot hold under Wine, each with its reason; the Linux build runs them all.
  skipped=(
    # Charsets only iconv has (TSCII, UTF-32, Shift_JISX0213, ISO-2022-*): no page charset names them,
    # and Windows has no code page for them; these test iconv's converters.
    "ConversionBounds.AShiftJisx0213PageThatRanAwayIsDecodedToItsEnd"
    "ConversionBounds.StatefulAndWideCharsetsStayWithinTheBoundOnAnyBytes"
    "ConversionBounds.TextGrowingPastTheBoundIsCutThereAndMarked"
    "ConversionBounds.APageTooFullOfBadBytesEndsInOneReplacement"
    # GB18030's own forms (four-byte sequences): Wine has no code page 54936, so there the program
    # reads and writes GBK (936), as it does on a Windows without that code page.
    "Gb18030.RoundTripsChineseText"
    "Gb18030.IllFormedInputBecomesReplacement"
    "Gb18030.BytesWrittenWithoutTheConverterComeOutAsTheConverterGivesThem"
    # Symbolic links, which Wine does not make (and Windows only with a privilege).
    "ProfileLeftover.NamesThatAreNotOursStay"
    "ProfileLeftover.ThroughALinkTheTemporaryFilesBesideItsTargetAreRemoved"
  )
  exclude=$(IFS='|'; echo "^(${skipped[*]})\$")
  if ! ctest --test-dir "$build" -j2 --timeout 300 --output-on-failure -E "$exclude" >"$build/wine-tests.log" 2>&1; then
    tail -n 30 "$build/wine-tests.log"
    # A test whose program reported its end and was still timed out was kept waiting by a process that
    # holds its output: a fault of the run, not of the test, to be mended, not run again.
    if grep -A12 '\*\*\*Timeout' "$build/wine-tests.log" | grep -q '^\[  PASSED  \]'; then
      echo "a test under Wine ended and was timed out: a process of Wine holds its output" >&2
      exit 1
    fi
    # The tests that failed run once more, by name; one that fails again fails the run.
    bash scripts/windows-rerun.sh "$build" --timeout 300
  else
    tail -n 3 "$build/wine-tests.log"
  fi

  step "the download clients under Wine (the Linux daemons on 127.0.0.1)"
  bash scripts/windows-clients.sh "$root/build" "$build"

  step "pianta-parse against the Linux build"
  bash scripts/windows-parity.sh "$linux_parse" "$build/bin/pianta-parse.exe"
fi

step "pack"
bash scripts/windows-pack.sh "$build" "$version" "${dll_path[@]}"

if [ "${PIANTA_WIN_SKIP_TESTS:-0}" != 1 ]; then
  step "the zip and the installer under Wine"
  bash scripts/windows-try.sh "$build" "$version" "$demo_site"
fi
check_no_wine_menu_entries "$menu_stamp"
step "done"
