#!/usr/bin/env bash
# Puts the licence of every part the Windows package ships into STAGE/licenses/, one folder a part,
# with an index (licenses/README.txt) and the offer of the source that the LGPL and GPL parts ask for
# (licenses/SOURCE.txt), and fails when a shipped file or a library windows-deps.sh builds has no
# licence text here.
#   windows-licenses.sh STAGE PREFIX
# PREFIX is windows-deps.sh's: its sources.txt names each library's unpacked Debian source.
set -euo pipefail
stage=$1
prefix=$2
cd "$(dirname "$0")/.."
out=$stage/licenses
rm -rf "$out"
mkdir -p "$out"

declare -A source_of=() version_of=() package_of=()
while IFS=$'\t' read -r name package version dir; do
  source_of[$name]=$dir
  version_of[$name]=$version
  package_of[$name]=$package
done <"$prefix/sources.txt"

# The part each library windows-deps.sh builds belongs to; "tests" for those linked into the tests
# only, which are not shipped.
declare -A part_of_library=([pcre2]=PCRE2 [curl]=curl [sqlite]=SQLite [qt]=Qt [googletest]=tests [httplib]=tests
  [qtkeychain]=QtKeychain)
# The part each shipped file belongs to (its name; the DLLs of Qt's plug-in folders are Qt's).
declare -A part_of_file=(
  [pianta.exe]=pianta [pianta-parse.exe]=pianta [README.txt]=pianta [pianta.portable]=pianta
  [Qt6Core.dll]=Qt [Qt6Gui.dll]=Qt [Qt6Widgets.dll]=Qt [Qt6Network.dll]=Qt [qt.conf]=Qt
  [libcurl.dll]=curl [zlib1.dll]=zlib [libqt6keychain.dll]=QtKeychain
  [libgcc_s_seh-1.dll]=GCC-runtime [libstdc++-6.dll]=GCC-runtime [libwinpthread-1.dll]=winpthreads
  [wqy-zenhei.ttc]=WenQuanYi-Zen-Hei
)
# Parts linked into pianta.exe itself: PCRE2 and SQLite (static), MinGW-w64's start-up code.
static_parts=(PCRE2 SQLite MinGW-w64-runtime)

source_package_version() { dpkg-query -W -f='${source:Package} ${source:Version}' "$1"; }

# copy PART FILE [NAME]: FILE into the part's folder (as NAME).
copy() {
  [ -s "$2" ] || { echo "windows-licenses: $2 (for $1) is missing or empty" >&2; exit 1; }
  mkdir -p "$out/$1"
  cp "$2" "$out/$1/${3:-$(basename "$2")}"
}

# The program's own licence, from the Debian package's copyright file.
mkdir -p "$out/pianta"
{
  echo "青鸾片台 (pianta)"
  sed -n 's/^Copyright: /Copyright (c) /p' data/debian/copyright | head -n 1
  echo
  awk '/^License: proprietary/ { on = 1; next } on && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next } on { exit }' \
    data/debian/copyright
} >"$out/pianta/LICENSE.txt"

# Qt: LGPL-3 (which is GPL-3 with additional permissions: both texts), the notices of what Qt bundles,
# the patch applied here and how to get the source.
qt=${source_of[qt]}
copy Qt "$qt/LICENSES/LGPL-3.0-only.txt"
copy Qt "$qt/LICENSES/GPL-3.0-only.txt"
for qt_patch in scripts/windows-patches/qtbase-*.patch; do copy Qt "$qt_patch"; done
# Qt's own attributions of the third-party code in qtbase, less the parts built only for other systems
# or modules this package does not ship.
python3 - "$qt" "$out/Qt/THIRD-PARTY.txt" <<'EOF'
import json, pathlib, sys
qt, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
not_shipped = {"opengl", "vulkan", "VulkanMemoryAllocator", "wasm", "xcb", "android", "gradle", "forkfd",
               "dbus", "cocoa", "testlib", "libpsl"}
parts = []
for attribution in sorted((qt / "src").rglob("qt_attribution.json")):
    if not_shipped & set(attribution.relative_to(qt / "src").parts):
        continue
    entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
    for entry in entries if isinstance(entries, list) else [entries]:
        folder = attribution.parent / entry.get("Path", "")
        text = ""
        names = entry.get("LicenseFiles") or entry.get("LicenseFile", "").split()
        for name in names:
            licence = folder / name if (folder / name).exists() else attribution.parent / name
            if not licence.exists():
                sys.exit(f"windows-licenses: {entry['Name']}: no licence file {licence}")
            text += licence.read_text(encoding="utf-8", errors="replace").rstrip() + "\n\n"
        if not text and "public domain" in entry.get("License", "").lower():
            text = "Public domain (see above).\n\n"
        if not text:
            sys.exit(f"windows-licenses: {entry['Name']} in {attribution} names no licence file")
        copyright = entry.get("Copyright", "")
        if "CopyrightFile" in entry:
            copyright = (attribution.parent / entry["CopyrightFile"]).read_text(encoding="utf-8", errors="replace").rstrip()
        parts.append((entry["Name"], entry.get("Version", ""), entry.get("License", ""), copyright, text))
with target.open("w", encoding="utf-8", newline="\r\n") as out:
    out.write("Third-party code in Qt's libraries and plug-ins as shipped here (qtbase's own attributions)\n\n")
    for name, version, licence, copyright, text in parts:
        out.write("=" * 78 + f"\n{name} {version}\nLicence: {licence}\n{copyright}\n\n{text}")
EOF
# The libraries Qt carries inside Qt6Gui.dll and the JPEG plug-in, each in a folder of its own too.
copy FreeType "$qt/src/3rdparty/freetype/LICENSE.txt" LICENSE.txt
copy FreeType "$qt/src/3rdparty/freetype/docs/FTL.TXT"
copy HarfBuzz "$qt/src/3rdparty/harfbuzz-ng/COPYING" COPYING.txt
copy libpng "$qt/src/3rdparty/libpng/LICENSE" LICENSE.txt
copy libjpeg "$qt/src/3rdparty/libjpeg/LICENSE" LICENSE.txt
copy libjpeg "$qt/src/3rdparty/libjpeg/ijg-license.txt"
copy libjpeg "$qt/src/3rdparty/libjpeg/zlib-license.txt"

copy PCRE2 "${source_of[pcre2]}/LICENCE" LICENCE.txt
copy curl "${source_of[curl]}/COPYING" COPYING.txt
copy SQLite "${source_of[sqlite]}/LICENSE.md"
# QtKeychain: BSD-3 (its COPYING, which names no copyright holder: Debian's file names them).
copy QtKeychain "${source_of[qtkeychain]}/COPYING" COPYING.txt
copy QtKeychain "${source_of[qtkeychain]}/debian/copyright" copyright.txt
copy zlib /usr/share/doc/libz-mingw-w64/copyright copyright.txt
# The C++ and GCC runtime DLLs: GPL-3 with the GCC Runtime Library Exception (both in Debian's file).
copy GCC-runtime /usr/share/doc/gcc-mingw-w64-base/copyright copyright.txt
copy GCC-runtime /usr/share/common-licenses/GPL-3 GPL-3.txt
# winpthreads and the start-up code: MIT, BSD, ZPL and public domain, all in Debian's file.
copy winpthreads /usr/share/doc/mingw-w64-x86-64-dev/copyright copyright.txt
copy MinGW-w64-runtime /usr/share/doc/mingw-w64-x86-64-dev/copyright copyright.txt
# The font: GPL-2 with the font embedding exception (in Debian's file), and the GPL's text itself, which
# Debian's file only points at.
copy WenQuanYi-Zen-Hei /usr/share/doc/fonts-wqy-zenhei/copyright copyright.txt
copy WenQuanYi-Zen-Hei /usr/share/common-licenses/GPL-2 GPL-2.txt

# Where the source of the (L)GPL parts is, and the offer of it.
qt_version=${version_of[qt]}
read -r gcc_package gcc_version <<<"$(source_package_version gcc-mingw-w64-x86-64-posix-runtime)"
read -r font_package font_version <<<"$(source_package_version fonts-wqy-zenhei)"
cat >"$out/SOURCE.txt" <<EOF
The source of the parts under the GNU LGPL and GPL
==================================================

Qt ${qt_version%%+*} (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, Qt6Network.dll and the DLLs in platforms\\,
styles\\ and imageformats\\) is licensed under the GNU Lesser General Public License version 3
(Qt\\LGPL-3.0-only.txt, with the GPL-3 it adds to in Qt\\GPL-3.0-only.txt). It is built from Debian's
source package ${package_of[qt]} ${qt_version}, which carries Debian's changes in its debian/patches
folder, with the change in Qt\\$(cd scripts/windows-patches && ls qtbase-*.patch | paste -sd ' ') applied on top
(its reason is at its top). The DLLs may be replaced by the user with a Qt of the same version built
with other changes.

The GCC runtime (libgcc_s_seh-1.dll, libstdc++-6.dll) comes from Debian's source package
${gcc_package} ${gcc_version}; the font WenQuanYi Zen Hei (fonts\\wqy-zenhei.ttc) from Debian's source
package ${font_package} ${font_version}.

Each of these source packages can be downloaded on Debian 12 with "apt-get source PACKAGE=VERSION", or
from snapshot.debian.org (https://snapshot.debian.org/package/PACKAGE/VERSION/).

For three years from the day this package was released, the Pianta developers give anyone who asks the
complete corresponding source of these parts, with the changes made here and the scripts that build
them, on a medium customarily used for software interchange, for no more than the cost of providing
it. Write to maintainers@pianta.github.io.

本软件包中的 Qt 等 LGPL/GPL 组件的源代码获取方式见上文；如需源代码，请发邮件至 maintainers@pianta.github.io。
EOF

# The index: what each folder covers.
cat >"$out/README.txt" <<'EOF'
Licences of the parts of this package / 本软件包各组成部分的许可证

pianta\              青鸾片台 itself: pianta.exe, pianta-parse.exe
Qt\                  Qt 6 (LGPL-3): Qt6*.dll, platforms\, styles\, imageformats\; THIRD-PARTY.txt lists
                     the code Qt bundles (among it FreeType, HarfBuzz, libpng, libjpeg, zlib, PCRE2,
                     double-conversion, md4c, the Unicode data); qtbase-*.patch is the change made here
FreeType\            FreeType (FreeType Project Licence), inside Qt6Gui.dll. Portions of this software
                     are copyright (c) The FreeType Project (www.freetype.org). All rights reserved.
HarfBuzz\            HarfBuzz (MIT), inside Qt6Gui.dll
libpng\              libpng (libpng licence), inside Qt6Gui.dll
libjpeg\             libjpeg-turbo (IJG, BSD-3, zlib), inside imageformats\qjpeg.dll
PCRE2\               PCRE2 (BSD-3 with exception), inside pianta.exe and pianta-parse.exe
curl\                libcurl (curl licence): libcurl.dll
QtKeychain\          QtKeychain (BSD-3): libqt6keychain.dll, the Windows Credential Manager for passwords
zlib\                zlib (zlib licence): zlib1.dll
SQLite\              SQLite (public domain), inside pianta.exe
GCC-runtime\         libgcc_s_seh-1.dll, libstdc++-6.dll (GPL-3 with the GCC Runtime Library Exception)
winpthreads\         libwinpthread-1.dll (MIT and BSD)
MinGW-w64-runtime\   MinGW-w64's start-up code inside every .exe (ZPL, MIT, public domain)
WenQuanYi-Zen-Hei\   the font fonts\wqy-zenhei.ttc (GPL-2 with the font embedding exception)
SOURCE.txt           where the source of the LGPL and GPL parts is, and the offer of it
EOF

# The check: every shipped file belongs to a part with licence text here, and so does every library
# windows-deps.sh builds (a library added there needs its line above).
failed=0
has_licence() { [ -d "$out/$1" ] && [ -n "$(find "$out/$1" -type f -size +0)" ]; }
while IFS= read -r file; do
  name=$(basename "$file")
  case "$file" in
    */platforms/* | */styles/* | */imageformats/*) part=Qt ;;
    */licenses/*) continue ;;
    *) part=${part_of_file[$name]:-} ;;
  esac
  if [ -z "$part" ] || ! has_licence "$part"; then
    echo "windows-licenses: ${file#"$stage"/} is shipped without a licence text" >&2
    failed=1
  fi
done < <(find "$stage" -type f)
for name in "${!source_of[@]}"; do
  part=${part_of_library[$name]:-}
  [ "$part" = tests ] && continue
  if [ -z "$part" ] || ! has_licence "$part"; then
    echo "windows-licenses: windows-deps.sh builds $name, and no licence text of it is shipped" >&2
    failed=1
  fi
done
for part in "${static_parts[@]}"; do
  has_licence "$part" || { echo "windows-licenses: $part is linked into pianta.exe without a licence text" >&2; failed=1; }
done
[ $failed -eq 0 ] || exit 1
# Windows' own editors read these as text: CR LF line ends.
find "$out" -type f -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +
echo "licences: $(find "$out" -type f | wc -l) files for $(find "$out" -mindepth 1 -maxdepth 1 -type d | wc -l) parts"
