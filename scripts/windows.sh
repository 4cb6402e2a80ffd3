#!/usr/bin/env bash
# The Windows build: pianta.exe, pianta-parse.exe and the tests cross-built with MinGW-w64 into
# build-win/, the tests run under Wine (offscreen platform), pianta-parse.exe compared byte for byte with
# the Linux build's on every fixture, then build-win/pianta-<version>-win64.zip (portable: settings beside
# pianta.exe) and build-win/pianta-<version>-setup.exe (installer: settings under %APPDATA%\pianta).
# The libraries come from scripts/windows-deps.sh, built once per recipe. Environment:
#   PIANTA_WIN_SKIP_TESTS=1  build and pack only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build-win
started=$(date +%s)
step() { echo "== $1 ($(( $(date +%s) - started )) s)"; }

step "libraries"
prefix=$(bash scripts/windows-deps.sh | tail -1)
export PIANTA_WIN_PREFIX=$prefix
# Tools of the build and the try: pianta.exe's icon is drawn from the SVG artwork at build time; the try
# clicks through a first run and reads the page cache it leaves.
tools=()
for package_tool in librsvg2-bin:rsvg-convert xdotool:xdotool sqlite3:sqlite3; do
  command -v "${package_tool#*:}" >/dev/null || tools+=("${package_tool%%:*}")
done
if [ ${#tools[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${tools[@]}" >/dev/null
fi
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
mingw_dlls=/usr/x86_64-w64-mingw32/lib
dll_path=("$build/bin" "$prefix/bin" "$gcc_dlls" "$mingw_dlls")

# Wine: a prefix of the build's own, quiet, without the Mono and Gecko installers; the DLLs found
# where they were built. Wine hands WINE<name> on to the program as <name>: Qt's variables pass so.
export WINEPREFIX=${PIANTA_WINEPREFIX:-$build/wine}
export WINEDEBUG=-all
# Without Wine's debugger a crash ends the program at once, after Wine's one-line report, instead of
# leaving the test waiting in the debugger until its time-out.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
export WINEPATH
WINEPATH=$(IFS=';'; echo "${dll_path[*]}")
export WINEQT_QPA_PLATFORM=offscreen
# The headless platform on Windows finds fonts in one folder only: the window tests get the CJK font the
# zip ships, as the Linux tests have it from the system.
export WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/wqy
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  step "wine prefix"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
# One Wine server for the whole run, its own services started here. A program started while no server
# runs starts them, and they inherit its output: CTest then waits for that output to end until the
# test's time-out, although the test is over. The tests draw offscreen: no display, so that no test
# starts Wine's desktop process either.
unset DISPLAY WAYLAND_DISPLAY
wineserver -p >/dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit >/dev/null 2>&1 </dev/null

step "configure"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/bin" -DPIANTA_BENCH=OFF -DPIANTA_WERROR=ON >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

step "build"
nice -n 10 ninja -C "$build" --quiet

if [ "${PIANTA_WIN_SKIP_TESTS:-0}" != 1 ]; then
  step "tests under Wine"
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
    # Under Wine a test now and then does not end: its work done and reported, or while a download it
    # cancelled should end (in about one whole run of two here; in a new Wine prefix the first test
    # that starts child programs). The failed tests run once more; one that fails again fails the run.
    echo "== the failed tests once more"
    ctest --test-dir "$build" --rerun-failed --timeout 300 --output-on-failure | tail -n 60
  else
    tail -n 3 "$build/wine-tests.log"
  fi

  step "pianta-parse against the Linux build"
  linux_parse=$root/build/tools/pianta-parse/pianta-parse
  # The Linux build (CI has made it before); built here when missing.
  [ -x "$linux_parse" ] && [ -x "$root/build/tools/demo-site/demo-site" ] || bash scripts/build.sh
  bash scripts/windows-parity.sh "$linux_parse" "$build/bin/pianta-parse.exe"
fi

step "pack"
bash scripts/windows-pack.sh "$build" "$version" "${dll_path[@]}"

if [ "${PIANTA_WIN_SKIP_TESTS:-0}" != 1 ]; then
  step "the zip and the installer under Wine"
  bash scripts/windows-try.sh "$build" "$version" "$root/build/tools/demo-site/demo-site"
fi
step "done"
