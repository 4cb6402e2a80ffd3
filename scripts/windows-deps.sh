#!/usr/bin/env bash
# Cross-builds the libraries the Windows build links, from Debian's own source packages, into
#   ${PIANTA_WIN_CACHE:-~/.cache/pianta-win}/<hash>/
# where <hash> is taken over this script, the toolchain file and the patches to Qt in windows-patches/:
# a changed recipe builds a new prefix, an unchanged one is reused. Prints the prefix on its last line. Needs root (apt-get) or the packages.
#   qtbase 6.4.2 (Core, Gui, Widgets, Network, Test; windows + offscreen platforms, windowsvista style)
#   PCRE2 10.42 (static, JIT), curl 7.88.1 (DLL, Schannel), SQLite 3.40.1 (static), GoogleTest 1.12.1;
#   zlib is Debian's libz-mingw-w64-dev.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
toolchain=$root/cmake/mingw-w64.cmake
cache=${PIANTA_WIN_CACHE:-$HOME/.cache/pianta-win}
# Changes to Qt's source that the Windows build needs, each with its reason at its top.
qt_patches=("$here"/windows-patches/qtbase-*.patch)
hash=$(cat "$0" "$toolchain" "${qt_patches[@]}" | sha256sum | cut -c1-16)
prefix=$cache/$hash
jobs=${PIANTA_WIN_JOBS:-2}
# Other work shares the machine: the long builds run at a lower priority.
nice_run() { nice -n 10 "$@"; }

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
  wine wine64 nsis zip xvfb xauth imagemagick x11-apps dpkg-dev tcl
  cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools googletest libcpp-httplib-dev
  fonts-wqy-zenhei
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
need_src=0
grep -rqs '^Types: deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src .* bookworm main' /etc/apt/sources.list || need_src=1
if [ ${#missing[@]} -gt 0 ] || [ $need_src -eq 1 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if [ $need_src -eq 1 ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      | $sudo tee /etc/apt/sources.list.d/pianta-deb-src.sources >/dev/null
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  [ ${#missing[@]} -gt 0 ] && $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

src=$cache/src
work=$cache/work-$hash
mkdir -p "$src" "$work" "$prefix"
fetch() { # fetch <source package> <folder glob>
  local dir
  dir=$(ls -d "$src"/$2 2>/dev/null | head -1 || true)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$1" >/dev/null 2>&1)
    dir=$(ls -d "$src"/$2 | head -1)
  fi
  echo "$dir"
}
export PIANTA_WIN_PREFIX=$prefix
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

step() { echo "== $1 ($(date +%T))" >&2; }

if [ ! -f "$work/pcre2.done" ]; then
  step pcre2
  dir=$(fetch pcre2 'pcre2-10.*')
  rm -rf "$work/pcre2"
  nice_run cmake -S "$dir" -B "$work/pcre2" "${cross[@]}" -DBUILD_SHARED_LIBS=OFF -DPCRE2_SUPPORT_JIT=ON \
    -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBZ=OFF \
    -DPCRE2_SUPPORT_LIBREADLINE=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF >/dev/null
  nice_run ninja -C "$work/pcre2" -j"$jobs" install >/dev/null
  # A static PCRE2 is declared so to its users, or its header asks for DLL imports.
  sed -i 's/^Cflags: -I${includedir} *$/Cflags: -I${includedir} -DPCRE2_STATIC/' "$prefix/lib/pkgconfig/libpcre2-8.pc"
  touch "$work/pcre2.done"
fi

if [ ! -f "$work/curl.done" ]; then
  step curl
  dir=$(fetch curl 'curl-7.*')
  rm -rf "$work/curl"
  nice_run cmake -S "$dir" -B "$work/curl" "${cross[@]}" -DBUILD_SHARED_LIBS=ON -DCURL_USE_SCHANNEL=ON \
    -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_DISABLE_LDAP=ON \
    -DCURL_ZSTD=OFF -DCURL_BROTLI=OFF -DUSE_NGHTTP2=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DENABLE_MANUAL=OFF >/dev/null
  nice_run ninja -C "$work/curl" -j"$jobs" install >/dev/null
  touch "$work/curl.done"
fi

if [ ! -f "$work/sqlite.done" ]; then
  step sqlite
  dir=$(fetch sqlite3 'sqlite3-3.*')
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite"
  # The amalgamation is generated natively (tclsh, lemon), then cross-compiled as one file.
  (cd "$work/sqlite" && "$dir/configure" --disable-tcl >/dev/null && nice_run make -j"$jobs" sqlite3.c >/dev/null)
  nice_run x86_64-w64-mingw32-gcc-posix -O2 -c "$work/sqlite/sqlite3.c" -o "$work/sqlite/sqlite3.o" \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA -DSQLITE_DEFAULT_FOREIGN_KEYS=0
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$work/sqlite/sqlite3.h" "$work/sqlite/sqlite3ext.h" "$prefix/include/" 2>/dev/null \
    || cp "$work/sqlite/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/"
  touch "$work/sqlite.done"
fi

if [ ! -f "$work/gtest.done" ]; then
  step googletest
  rm -rf "$work/gtest"
  nice_run cmake -S /usr/src/googletest -B "$work/gtest" "${cross[@]}" -DBUILD_SHARED_LIBS=OFF \
    -Dgtest_disable_pthreads=OFF >/dev/null
  nice_run ninja -C "$work/gtest" -j"$jobs" install >/dev/null
  touch "$work/gtest.done"
fi

if [ ! -f "$work/httplib.done" ]; then
  # The whole header from the source (Debian's package has the declarations only, and a library for
  # Linux); a pkg-config file for the cross build, with the Winsock libraries it needs.
  dir=$(fetch cpp-httplib 'cpp-httplib-*')
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  cp "$dir/httplib.h" "$prefix/include/"
  version=$(sed -n 's/^#define CPPHTTPLIB_VERSION "\(.*\)"/\1/p' "$dir/httplib.h")
  printf 'prefix=%s\nincludedir=${prefix}/include\n\nName: cpp-httplib\nDescription: HTTP library\nVersion: %s\nCflags: -I${includedir}\nLibs: -lws2_32 -lcrypt32\n' \
    "$prefix" "$version" >"$prefix/lib/pkgconfig/cpp-httplib.pc"
  touch "$work/httplib.done"
fi

if [ ! -f "$work/qt.done" ]; then
  step "qtbase (long)"
  dir=$(fetch qt6-base 'qt6-base-6.*')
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
      >"$work/qt-configure.log" 2>&1) || { tail -40 "$work/qt-configure.log" >&2; exit 1; }
  fi
  nice_run cmake --build "$work/qt" --parallel "$jobs" >"$work/qt-build.log" 2>&1 || { tail -40 "$work/qt-build.log" >&2; exit 1; }
  cmake --install "$work/qt" >/dev/null
  touch "$work/qt.done"
fi

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
