#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, from Debian's own source packages, into
#   ${PIANTA_WIN_CACHE:-~/.cache/pianta-win}/<hash>/
# where <hash> is taken over this script, the toolchain file, the patches to Qt in windows-patches/ and
# the versions of the Debian sources it unpacks: a changed recipe, or a new source version, builds a new
# prefix; an unchanged one is reused. Prints the prefix on its last line. Needs root (apt-get) or the
# packages. The prefix's sources.txt names each library's source folder (for its licence texts).
#   qtbase 6.4.2 (Core, Gui, Widgets, Network, Test; windows + offscreen platforms, windowsvista style)
#   PCRE2 10.42 (static, JIT), curl 7.88.1 (DLL, Schannel), SQLite 3.40.1 (static), GoogleTest 1.12.1,
#   cpp-httplib (header only, for the tests), QtKeychain 0.13.2 (DLL, on Qt Core; the Windows Credential
#   Manager); zlib is Debian's libz-mingw-w64-dev.
# One more library: a build_<name> function below and its line in `libraries`.
#
# Sourced (by windows-deps-check.sh), it only defines its functions.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
toolchain=$root/cmake/mingw-w64.cmake
cache=${PIANTA_WIN_CACHE:-$HOME/.cache/pianta-win}
# Changes to Qt's source that the Windows build needs, each with its reason at its top.
qt_patches=("$here"/windows-patches/qtbase-*.patch)
# Parallel jobs: every core, and at most 8, as the machine is shared with other builds.
max_jobs=8
jobs=${PIANTA_WIN_JOBS:-$(($(nproc) < max_jobs ? $(nproc) : max_jobs))}

# The libraries in build order: name, Debian source package ("-" for one that comes from a binary
# package). Each is built by build_<name> <source folder>.
libraries=(
  "pcre2 pcre2"
  "curl curl"
  "sqlite sqlite3"
  "googletest googletest"
  "httplib cpp-httplib"
  "qt qt6-base"
  "qtkeychain qtkeychain"
)

# What the libraries are built with (the tools of the build, the tests and the packing are
# windows.sh's to install).
packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  mingw-w64-x86-64-dev dpkg-dev tcl cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools
)

# Other work shares the machine: the long builds run at a lower priority.
nice_run() { nice -n 10 "$@"; }
step() { echo "== $1 ($(date +%T))" >&2; }
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# The release this machine runs (bookworm), from os-release.
codename() { (. /etc/os-release && echo "${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"); }

# The entries of this machine's own apt sources that serve the release's main component (the release
# itself and its -updates and -security suites), one a line as "URI<TAB>suites<TAB>keyring" (the keyring
# empty when the entry names none): deb822 stanzas of *.sources files and one-line entries of
# sources.list and *.list files.
#   apt_release_entries CODENAME FILE...
apt_release_entries() {
  local release=$1
  shift
  local file
  for file in "$@"; do
    [ -f "$file" ] || continue
    case "$file" in
      *.sources)
        awk -v release="$release" '
          function ours(suite) { return suite == release || index(suite, release "-") == 1 }
          function flush(   n, s, i, kept) {
            if (types ~ /(^| )deb( |$)/ && (" " comps " ") ~ / main / && uris != "" && enabled != "no") {
              n = split(suites, s, " "); kept = ""
              for (i = 1; i <= n; i++) if (ours(s[i])) kept = kept (kept == "" ? "" : " ") s[i]
              split(uris, u, " ")
              if (kept != "") printf "%s\t%s\t%s\n", u[1], kept, signed
            }
            types = suites = comps = uris = signed = enabled = ""
          }
          /^[ \t]*#/ { next }
          /^[ \t]*$/ { flush(); next }
          { key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0 }
          key == "types" { types = value } key == "suites" { suites = value }
          key == "components" { comps = value } key == "uris" { uris = value }
          key == "signed-by" { signed = value } key == "enabled" { enabled = tolower(value) }
          END { flush() }' "$file"
        ;;
      *)
        awk -v release="$release" '
          /^[ \t]*deb[ \t]/ {
            line = $0; sub(/^[ \t]*deb[ \t]+/, "", line)
            signed = ""
            if (line ~ /^\[/) {
              options = substr(line, 2, index(line, "]") - 2); line = substr(line, index(line, "]") + 1)
              if (match(options, /signed-by=[^ \]]+/)) signed = substr(options, RSTART + 10, RLENGTH - 10)
            }
            n = split(line, f, /[ \t]+/); start = (f[1] == "") ? 2 : 1
            suite = f[start + 1]
            if (suite != release && index(suite, release "-") != 1) next
            for (i = start + 2; i <= n; i++) if (f[i] == "main") { printf "%s\t%s\t%s\n", f[start], suite, signed; next }
          }' "$file"
        ;;
    esac
  done
}

# The deb-src stanzas for those entries: the same mirrors, suites and keyrings, main only.
#   deb_src_stanzas < ENTRIES
deb_src_stanzas() {
  local uri suites keyring first=1
  while IFS=$'\t' read -r uri suites keyring; do
    [ $first -eq 1 ] || echo
    first=0
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
      "$uri" "$suites" "${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}"
  done
}

# Makes Debian's source packages of this release reachable, from the mirrors the machine's own sources
# name, when apt cannot find one of ours yet.
ensure_source_packages() {
  apt-get source --print-uris -qq pcre2 >/dev/null 2>&1 && return 0
  local release entries
  release=$(codename)
  entries=$(apt_release_entries "$release" /etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  if [ -z "$entries" ]; then
    echo "windows-deps: no apt source serves $release main: Debian's source packages cannot be found" >&2
    return 1
  fi
  deb_src_stanzas <<<"$entries" | as_root tee /etc/apt/sources.list.d/pianta-deb-src.sources >/dev/null
  as_root apt-get update -qq >/dev/null
}

ensure_packages() {
  local missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  as_root apt-get update -qq >/dev/null
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The version apt-get source would unpack of a source package; fails with apt's message when there is
# none.
source_version() {
  local uris dsc
  uris=$(apt-get source --print-uris -qq "$1" 2>&1) || { echo "windows-deps: apt-get source $1: $uris" >&2; return 1; }
  dsc=$(grep -o "[^/' ]*\.dsc'" <<<"$uris" | head -n 1) || true
  if [ -z "$dsc" ]; then
    echo "windows-deps: apt-get source $1 names no source package: $uris" >&2
    return 1
  fi
  dsc=${dsc%.dsc\'}
  # The address's percent-encoding undone: 10+deb12u1 is written 10%2bdeb12u1.
  dsc=${dsc#*_}
  printf '%b\n' "${dsc//%/\\x}"
}

# The source folder of PACKAGE at VERSION, unpacked once under the cache; apt's errors stop the script.
#   fetch PACKAGE VERSION
fetch() {
  local folder=$src/$1_$2 log
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" && mkdir -p "$folder"
    log=$(cd "$folder" && apt-get source -qq "$1=$2" 2>&1) \
      || { echo "windows-deps: apt-get source $1=$2 failed:" >&2; echo "$log" >&2; return 1; }
    touch "$folder/.unpacked"
  fi
  local unpacked
  unpacked=$(find "$folder" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$unpacked" ] || { echo "windows-deps: apt-get source $1=$2 unpacked nothing" >&2; return 1; }
  echo "$unpacked"
}

# The recipe's hash: this script, the toolchain file, the patches and every source version.
#   recipe_hash VERSIONS_TEXT
recipe_hash() {
  { cat "${BASH_SOURCE[0]}" "$toolchain" "${qt_patches[@]}"; echo "$1"; } | sha256sum | cut -c1-16
}

cross_args() {
  echo -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
}

build_pcre2() {
  rm -rf "$work/pcre2"
  # shellcheck disable=SC2046
  nice_run cmake -S "$1" -B "$work/pcre2" $(cross_args) -DBUILD_SHARED_LIBS=OFF -DPCRE2_SUPPORT_JIT=ON \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF \
    -DPCRE2_SUPPORT_LIBREADLINE=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF >/dev/null
  nice_run ninja -C "$work/pcre2" -j"$jobs" install >/dev/null
  # A static PCRE2 is declared so to its users, or its header asks for DLL imports.
  sed -i 's/^Cflags: -I${includedir} *$/Cflags: -I${includedir} -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-8.pc"
}

build_curl() {
  rm -rf "$work/curl"
  # shellcheck disable=SC2046
  nice_run cmake -S "$1" -B "$work/curl" $(cross_args) -DBUILD_SHARED_LIBS=ON -DCURL_USE_SCHANNEL=ON \
    -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_DISABLE_LDAP=ON \
    -DCURL_ZSTD=OFF -DCURL_BROTLI=OFF -DUSE_NGHTTP2=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DENABLE_MANUAL=OFF >/dev/null
  nice_run ninja -C "$work/curl" -j"$jobs" install >/dev/null
}

build_sqlite() {
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
  # The amalgamation is generated natively (tclsh, lemon), then cross-compiled as one file.
  (cd "$work/sqlite" && "$1/configure" --disable-tcl >/dev/null && nice_run make -j"$jobs" sqlite3.c >/dev/null)
  nice_run x86_64-w64-mingw32-gcc-posix -O2 -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_DEFAULT_FOREIGN_KEYS=0
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/" 2>/dev/null \
    || cp "$work/sqlite/sqlite3.h" "$1/src/sqlite3ext.h" "$prefix/include/"
}

build_googletest() {
  rm -rf "$work/gtest"
  # shellcheck disable=SC2046
  nice_run cmake -S "$1" -B "$work/gtest" $(cross_args) -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF >/dev/null
  nice_run ninja -C "$work/gtest" -j"$jobs" install >/dev/null
}

build_httplib() {
  # The whole header from the source (Debian's package has the declarations only, and a library for
  # Linux); a pkg-config file for the cross build, with the Winsock libraries it needs.
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$1/httplib.h" "$prefix/include/"
  local version
  version=$(sed -n 's/^#define CPPHTTPLIB_VERSION "\(.*\)"/\1/p' "$1/httplib.h")
  printf 'prefix=%s\nincludedir=${prefix}/include\n\nName: cpp-httplib\nDescription: HTTP library\nVersion: %s\nCflags: -I${includedir}\nLibs: -lws2_32 -lcrypt32\n' \
    "$prefix" "$version" >"$prefix/lib/pkgconfig/cpp-httplib.pc"
}

build_qtkeychain() {
  rm -rf "$work/qtkeychain"
  # On Qt Core of the prefix (Qt's host tools from the native Qt); its Windows back end is the Credential
  # Manager (CredWriteW and CredReadW: the user's own credentials, which Windows keeps encrypted), never
  # QtKeychain's fallback of a file in the user's folder; no D-Bus, no translations (the program words
  # the keyring's errors itself).
  # shellcheck disable=SC2046
  nice_run cmake -S "$1" -B "$work/qtkeychain" $(cross_args) -DCMAKE_PREFIX_PATH="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_WITH_QT6=ON \
    -DBUILD_SHARED_LIBS=ON -DUSE_CREDENTIAL_STORE=ON -DBUILD_TRANSLATIONS=OFF -DBUILD_TEST_APPLICATION=OFF >/dev/null
  nice_run ninja -C "$work/qtkeychain" -j"$jobs" install >/dev/null
  # The Credential Manager it was built for, not the encrypted file of its other Windows back end.
  local imports
  imports=$(x86_64-w64-mingw32-objdump -p "$prefix/bin/libqt6keychain.dll")
  grep -q 'CredWriteW' <<<"$imports" \
    || { echo "windows-deps: QtKeychain was built without the Credential Manager" >&2; return 1; }
}

build_qt() {
  local dir=$1 qt_patch
  for qt_patch in "${qt_patches[@]}"; do
    # The unpacked source is shared by recipes: a patch found applied already is left so.
    patch -d "$dir" -p1 -R -s -f --dry-run <"$qt_patch" >/dev/null 2>&1 || patch -d "$dir" -p1 -s <"$qt_patch"
  done
  mkdir -p "$work/qt"
  if [ ! -f "$work/qt/build.ninja" ]; then
    (cd "$work/qt" && nice_run "$dir/configure" -prefix "$prefix" -xplatform win32-g++ -release -shared \
      -nomake examples -nomake tests -qt-host-path /usr \
      -no-opengl -no-dbus -no-icu -no-glib -no-fontconfig -no-openssl -no-zstd \
      -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-pcre \
      -no-feature-sql -no-feature-printsupport -no-feature-xml -no-feature-concurrent -no-feature-ssl \
      -no-feature-tabletevent -no-feature-directwrite3 -no-feature-androiddeployqt \
      -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      >"$work/qt-configure.log" 2>&1) || { tail -40 "$work/qt-configure.log" >&2; return 1; }
  fi
  nice_run cmake --build "$work/qt" --parallel "$jobs" >"$work/qt-build.log" 2>&1 || { tail -40 "$work/qt-build.log" >&2; return 1; }
  cmake --install "$work/qt" >/dev/null
}

main() {
  ensure_packages
  ensure_source_packages
  src=$cache/src
  local entry name package versions="" version
  declare -A version_of=()
  for entry in "${libraries[@]}"; do
    read -r name package <<<"$entry"
    version=$(source_version "$package")
    version_of[$name]=$version
    versions+="$package $version"$'\n'
  done
  hash=$(recipe_hash "$versions")
  prefix=$cache/$hash
  work=$cache/work-$hash
  export PIANTA_WIN_PREFIX=$prefix
  if [ ! -f "$prefix/.complete" ]; then
    mkdir -p "$src" "$work" "$prefix"
    : >"$prefix/sources.txt.new"
    for entry in "${libraries[@]}"; do
      read -r name package <<<"$entry"
      local dir
      dir=$(fetch "$package" "${version_of[$name]}")
      printf '%s\t%s\t%s\t%s\n' "$name" "$package" "${version_of[$name]}" "$dir" >>"$prefix/sources.txt.new"
      [ -f "$work/$name.done" ] && continue
      step "$name ${version_of[$name]}"
      "build_$name" "$dir"
      touch "$work/$name.done"
    done
    mv "$prefix/sources.txt.new" "$prefix/sources.txt"
    touch "$prefix/.complete"
    rm -rf "$work"
  fi
  # A prefix is reused; its sources (the licence texts) are unpacked again if they were removed.
  for entry in "${libraries[@]}"; do
    read -r name package <<<"$entry"
    fetch "$package" "${version_of[$name]}" >/dev/null
  done
  echo "$prefix"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
