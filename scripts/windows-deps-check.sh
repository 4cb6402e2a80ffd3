#!/usr/bin/env bash
# Checks the parts of windows-deps.sh that decide where Debian's sources come from and when the
# libraries are built anew: the mirrors are read from the machine's apt sources (deb822 and one-line),
# a missing source package or version stops with apt's message, and the recipe's hash follows the
# source versions. Quick, and needs apt's lists only.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=windows-deps.sh
. "$here/windows-deps.sh"
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "windows-deps-check: $*" >&2; exit 1; }

cat >"$scratch/debian.sources" <<'SOURCES'
Types: deb
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# another release, and one switched off
Types: deb
URIs: http://mirror.example/debian
Suites: trixie
Components: main

Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb deb-src
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
SOURCES
cat >"$scratch/sources.list" <<'LIST'
# deb http://commented.example/debian bookworm main
deb [arch=amd64 signed-by=/etc/apt/keyrings/local.gpg] http://local.example/debian bookworm main non-free
deb http://other.example/debian bookworm contrib
LIST
expected=$(printf '%s\t%s\t%s\n' \
  http://mirror.example/debian "bookworm bookworm-updates" /usr/share/keyrings/debian-archive-keyring.gpg \
  http://security.example/debian-security bookworm-security "" \
  http://local.example/debian bookworm /etc/apt/keyrings/local.gpg)
found=$(apt_release_entries bookworm "$scratch/debian.sources" "$scratch/sources.list")
[ "$found" = "$expected" ] || fail "the mirrors read from the apt sources:"$'\n'"$found"$'\n'"expected:"$'\n'"$expected"
stanzas=$(deb_src_stanzas <<<"$found")
grep -qx 'URIs: http://local.example/debian' <<<"$stanzas" && grep -qx 'Signed-By: /etc/apt/keyrings/local.gpg' <<<"$stanzas" \
  || fail "the deb-src stanzas do not follow the entries:"$'\n'"$stanzas"

# apt's own words when a source package or a version is missing, and a failure.
src=$scratch/src
if message=$(source_version pianta-no-such-package 2>&1); then fail "a missing source package gave a version"; fi
grep -q 'pianta-no-such-package' <<<"$message" && grep -q 'E: ' <<<"$message" \
  || fail "a missing source package was not told with apt's message: $message"
if message=$(fetch pcre2 0.0-no-such-version 2>&1); then fail "a missing source version was fetched"; fi
grep -q "E: .*0.0-no-such-version" <<<"$message" || fail "a missing source version was not told with apt's message: $message"

# The recipe's hash changes with a source version.
[ "$(recipe_hash 'pcre2 10.42-1')" != "$(recipe_hash 'pcre2 10.42-1+deb12u1')" ] \
  || fail "the recipe's hash does not follow the source versions"
version=$(source_version pcre2)
[[ "$version" == 10.* ]] || fail "pcre2's source version reads as '$version'"
echo "windows-deps: mirrors from the apt sources, apt's errors, source versions in the hash: checked"
