#!/usr/bin/env bash
# Installs the build into a scratch prefix as `make install` does and uses it from there:
# exactly the programs (stripped), the manual pages, the demo, the licences and the changelog
# are installed; tile16 runs from PREFIX/bin; every manual page formats without a warning and
# names this version. Then uninstalls as `make uninstall` does: every installed file goes, and
# every folder that the install created, but a folder that was there before stays with what
# it holds.
# Arguments: the build folder, the source folder, the project's version.
set -euo pipefail
build=$1 source=$2 version=$3
. "$(dirname "$0")/common.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The prefix does not exist yet, and one folder under it was there before with a file of its own.
prefix=$scratch/opt/vextra
mkdir -p "$scratch/before/share/man/man1"
echo "someone else's" > "$scratch/before/share/man/man1/other.1"

component=$(install_component "$build")
"$source/scripts/install-tree" "$build" "$prefix" "$component" >/dev/null

expected="bin/askdoc
bin/tile16
bin/tile4
lib/vextra-utilities/vextra-terminal.so
lib/vextra-utilities/vextra-window.so
share/doc/vextra-utilities/changelog.gz
share/doc/vextra-utilities/copyright
share/doc/vextra-utilities/examples/bricks.bas
share/doc/vextra-utilities/examples/checker.bas
share/doc/vextra-utilities/examples/crosses.bas
share/doc/vextra-utilities/examples/demo.bas
share/doc/vextra-utilities/examples/dots.bas
share/man/man1/askdoc.1.gz
share/man/man1/tile16.1.gz
share/man/man1/tile4.1.gz"
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] ||
  fail "other files installed:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
for program in tile16 tile4 askdoc; do
  [ -x "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not executable"
  if readelf -S "$prefix/bin/$program" | grep -qE '\.symtab|\.debug_'; then
    fail "$prefix/bin/$program is not stripped"
  fi
done
for example in demo bricks checker dots crosses; do
  cmp -s "$source/examples/$example.bas" "$prefix/share/doc/vextra-utilities/examples/$example.bas" ||
    fail "the installed $example.bas differs from examples/$example.bas"
done

check_tile16_usage "$prefix/bin/tile16"
check_installed_hosts "$prefix/bin/tile16"

command -v groff >/dev/null || fail "groff is missing (Debian package groff-base)"
for page in tile16 tile4 askdoc; do
  text=$(gzip -dc "$prefix/share/man/man1/$page.1.gz")
  warnings=$(groff -ww -z -man 2>&1 <<<"$text") || fail "groff failed on $page.1: $warnings"
  [ -z "$warnings" ] || fail "groff warns on $page.1:"$'\n'"$warnings"
  # Every way a run ends has its status, a signal's included.
  sed -n '/^\.SH EXIT STATUS/,/^\.SH EXAMPLES/p' <<<"$text" | grep -q '^\.BR 128 + \\fIn\\fR' ||
    fail "$page.1 does not list the status of a run that a signal ends"
  grep -q "^\.TH ${page^^} 1 .* \"vextra-utilities $version\"" <<<"$text" ||
    fail "$page.1 does not name version $version in its .TH line"
  if command -v man >/dev/null; then
    shown=$(MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>&1) || true
    grep -q "^NAME" <<<"$shown" || fail "man -l does not show $page.1:"$'\n'"$shown"
  fi
done
"$source/scripts/uninstall-tree" "$build" "$component" >/dev/null
[ ! -e "$scratch/opt" ] ||
  fail "uninstall left behind:"$'\n'"$(cd "$scratch" && find opt | LC_ALL=C sort)"

# Installed over a prefix that exists, the uninstall removes only what the install added.
prefix=$scratch/before
"$source/scripts/install-tree" "$build" "$prefix" "$component" >/dev/null
"$source/scripts/uninstall-tree" "$build" "$component" >/dev/null
left=$(cd "$prefix" && find . | LC_ALL=C sort)
[ "$left" = $'.\n./share\n./share/man\n./share/man/man1\n./share/man/man1/other.1' ] ||
  fail "uninstall over an existing prefix left:"$'\n'"$left"
echo "installed, ran and uninstalled at $scratch"
