#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses it from there: exactly the programs, the
# manual pages and the demo are installed; tile16 runs from PREFIX/bin; every manual page
# formats without a warning and names this version.
# Arguments: the build folder, the source folder, the project's version.
set -euo pipefail
build=$1 source=$2 version=$3
. "$(dirname "$0")/common.sh"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

component=$(install_component "$build")
cmake --install "$build" --prefix "$prefix" --component "$component" >/dev/null

expected="bin/askdoc
bin/tile16
bin/tile4
share/doc/vextra-utilities/examples/demo.bas
share/man/man1/askdoc.1.gz
share/man/man1/tile16.1.gz
share/man/man1/tile4.1.gz"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] ||
  fail "other files installed:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
for program in tile16 tile4 askdoc; do
  [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not executable"
done
cmp -s "$source/examples/demo.bas" "$prefix/share/doc/vextra-utilities/examples/demo.bas" ||
  fail "the installed demo differs from examples/demo.bas"

check_tile16_usage "$prefix/bin/tile16"

command -v groff >/dev/null || fail "groff is missing (Debian package groff-base)"
for page in tile16 tile4 askdoc; do
  text=$(gzip -dc "$prefix/share/man/man1/$page.1.gz")
  warnings=$(groff -ww -z -man 2>&1 <<<"$text") || fail "groff failed on $page.1: $warnings"
  [ -z "$warnings" ] || fail "groff warns on $page.1:"$'\n'"$warnings"
  grep -q "^\.TH ${page^^} 1 .* \"vextra-utilities $version\"" <<<"$text" ||
    fail "$page.1 does not name version $version in its .TH line"
  if command -v man >/dev/null; then
    shown=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1) || true
    grep -q "^NAME" <<<"$shown" || fail "man -l does not show $page.1:"$'\n'"$shown"
  fi
done
echo "installed and ran from $prefix"
