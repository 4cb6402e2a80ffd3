#!/usr/bin/env bash
# Packs the Windows build: a folder with pianta.exe, pianta-parse.exe, every DLL they load (found by
# reading their imports), Qt's platform, style and image plugins, qt.conf, a CJK font, the user's
# README.txt and the licences of every part (windows-licenses.sh, which fails on a part without one), then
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
# Qt's font engine on Windows: FreeType. Windows' GDI engine drops strokes and hyphens of small CJK text
# in the shipped font at 96 dpi; FreeType draws it whole at every resolution (text_ink_check.exe).
printf '[Platforms]\r\nWindowsArguments = fontengine=freetype\r\n' >"$stage/qt.conf"
# The user's README: Chinese, then English; Windows line ends, and UTF-8's mark, by which every Notepad
# reads it as UTF-8.
{ printf '\xef\xbb\xbf'; sed "s/@VERSION@/$version/g; s/\r*\$/\r/" data/windows/README.txt; } >"$stage/README.txt"
bash scripts/windows-licenses.sh "$stage" "$prefix"

# The installer's copy: settings under %APPDATA%\pianta.
installed=$build/installer-files
rm -rf "$installed"
cp -r "$stage" "$installed"
# The zip's copy: the marker keeps config.ini, the logo and the store beside pianta.exe.
: >"$stage/pianta.portable"
(cd "$build" && zip -qr9 "$name.zip" "$name")

# The installer's icon: the one the build put into pianta.exe.
icon=$build/src/app/pianta.ico
# What the installer writes, for the script: its folders (parents first, and deepest first for the
# uninstaller's record) and its files, each a path inside the install folder.
file_list=$build/installer-files.nsh
{
  echo "; The files of the installer, made by windows-pack.sh."
  echo '!macro PiantaFolders'
  (cd "$installed" && find . -mindepth 1 -type d | sed 's|^\./||' | sort) | while read -r folder; do
    echo "  !insertmacro \${PiantaFolder} \"${folder//\//\\}\""
  done
  echo '!macroend'
  echo '!macro PiantaFoldersDeepestFirst'
  (cd "$installed" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r folder; do
    echo "  !insertmacro \${PiantaFolder} \"${folder//\//\\}\""
  done
  echo '!macroend'
  echo '!macro PiantaFiles'
  (cd "$installed" && find . -type f | sed 's|^\./||' | sort) | while read -r file; do
    echo "  !insertmacro \${PiantaFile} \"${file//\//\\}\""
  done
  echo '!macroend'
} >"$file_list"
# The licence page: the program's licence, then what the licenses folder holds (UTF-8 with its mark,
# which the page needs to read it as Unicode).
licence_text=$build/installer-licence.txt
{
  printf '\xef\xbb\xbf'
  cat "$installed/licenses/pianta/LICENSE.txt"
  printf '\r\n\r\n'
  cat "$installed/licenses/README.txt"
} >"$licence_text"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DFILES="$installed" -DFILE_LIST="$file_list" \
  -DLICENSE_TEXT="$licence_text" -DOUTFILE="$build/pianta-$version-setup.exe" -DICON="$icon" \
  "$root/data/windows/pianta.nsi" >/dev/null
ls -l "$build/$name.zip" "$build/pianta-$version-setup.exe" | awk '{print $5, $9}'
