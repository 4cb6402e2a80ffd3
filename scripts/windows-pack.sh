#!/usr/bin/env bash
# Packs the Windows build: a folder with pianta.exe, pianta-parse.exe, every DLL they load (found by
# reading their imports), Qt's platform, style and image plugins and a CJK font, then
#   pianta-<version>-win64.zip   the folder with pianta.portable: settings stay beside pianta.exe
#   pianta-<version>-setup.exe   an NSIS installer of the folder without the marker
#   windows-pack.sh BUILD_DIR VERSION DLL_FOLDER...
set -euo pipefail
build=$1
version=$2
shift 2
dll_folders=("$@")
cd "$(dirname "$0")/.."
root=$PWD
prefix=$PIANTA_WIN_PREFIX
name=pianta-$version-win64
stage=$build/$name
rm -rf "$stage" "$build/$name.zip" "$build/pianta-$version-setup.exe"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/imageformats" "$stage/fonts"

cp "$build/bin/pianta.exe" "$build/bin/pianta-parse.exe" "$stage/"
cp "$prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
for plugin in qjpeg qgif qico; do
  [ -f "$prefix/plugins/imageformats/$plugin.dll" ] && cp "$prefix/plugins/imageformats/$plugin.dll" "$stage/imageformats/"
done

# The DLLs each binary imports, and theirs in turn, from the build's folders; the system's own DLLs
# are found in none of them and stay out.
find_dll() {
  local folder
  for folder in "${dll_folders[@]}"; do
    [ -f "$folder/$1" ] && { echo "$folder/$1"; return; }
  done
  return 0 # not ours: a system DLL
}
queue=("$stage"/*.exe "$stage"/*/*.dll)
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  binary=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    [ -n "${seen[$dll]:-}" ] && continue
    seen[$dll]=1
    found=$(find_dll "$dll")
    [ -z "$found" ] && continue
    cp "$found" "$stage/"
    queue+=("$stage/$dll")
  done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

cp /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc "$stage/fonts/"
cp /usr/share/doc/fonts-wqy-zenhei/copyright "$stage/fonts/wqy-zenhei-copyright.txt"
cp README.md "$stage/README.md"

# The installer's copy: settings under %APPDATA%\pianta.
installed=$build/installer-files
rm -rf "$installed"
cp -r "$stage" "$installed"
# The zip's copy: the marker keeps config.ini, the logo and the store beside pianta.exe.
: >"$stage/pianta.portable"
(cd "$build" && zip -qr9 "$name.zip" "$name")

# The installer's and the Start-menu entry's icon: the one the build put into pianta.exe.
icon=$build/src/app/pianta.ico
cp "$icon" "$installed/pianta.ico"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$installed" \
  -DOUTFILE="$build/pianta-$version-setup.exe" -DICON="$icon" \
  "$root/data/windows/pianta.nsi" >/dev/null
ls -l "$build/$name.zip" "$build/pianta-$version-setup.exe" | awk '{print $5, $9}'
