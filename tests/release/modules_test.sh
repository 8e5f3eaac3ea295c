#!/usr/bin/env bash
# The hosts' libraries are loaded only when a program chooses that host: a headless run of each
# editor and askdoc writing to a pipe map none of SDL, X11, Wayland, GLib, chafa (nor, for the
# editors, libtermkey), and libpng with zlib only when a snapshot is asked for. A program whose module is missing says so in one line and falls back
# as it does when a display cannot be reached.
# Arguments: the build folder.
set -euo pipefail
build=$(cd "$1" && pwd)
. "$(dirname "$0")/common.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

host_libraries='lib(SDL2|X11|xcb|wayland|glib|gobject|chafa|dbus|pulse|asound)[-.]'
# loaded PROGRAM ARG INPUT: the shared objects that a headless run opens, one a line; SNAPSHOT
# may hold VEXTRA_SNAPSHOT=PREFIX for the run.
SNAPSHOT=
unset VEXTRA_SNAPSHOT
loaded() {
  (cd "$scratch" && printf '%b' "$3" |
    env LD_DEBUG=files LD_DEBUG_OUTPUT="$scratch/ld" VEXTRA_DISPLAY= $SNAPSHOT "$build/bin/$1" $2 \
      >/dev/null 2>&1) || true
  sed -n 's/.*file=\([^ ]*\) .*/\1/p' "$scratch"/ld.* | LC_ALL=C sort -u
  rm -f "$scratch"/ld.*
}

for run in "tile16|8|3\rr\0MY\r\x1bYout.bas\rN" "tile4|1|2\r1\r \r\x1bN"; do
  IFS='|' read -r program arg keys <<<"$run"
  libs=$(loaded "$program" "$arg" "$keys")
  [ -n "$libs" ] || fail "LD_DEBUG listed nothing for $program"
  if grep -E "$host_libraries|libtermkey|libunibilium|libpng|libz\." <<<"$libs"; then
    fail "a headless run of $program maps the libraries above"
  fi
done
# With a snapshot asked for, libpng comes in and writes it.
libs=$(SNAPSHOT="VEXTRA_SNAPSHOT=$scratch/snap" loaded tile16 8 '3\r')
grep -q libpng <<<"$libs" || fail "a snapshot was written without libpng?"
[ "$(head -c 4 "$scratch/snap.png" | od -An -c | tr -d ' ')" = '211PNG' ] ||
  fail "the snapshot is not a PNG file"
libs=$(loaded askdoc "" '\0Q\x1b')
if grep -E "$host_libraries" <<<"$libs"; then fail "askdoc writing to a pipe maps the libraries above"; fi

# A tree without the window module: asked for, the window is refused with one line naming
# the module; the terminal module is still found.
mkdir -p "$scratch/tree/bin" "$scratch/tree/lib/vextra-utilities"
cp "$build/bin/tile16" "$scratch/tree/bin/"
cp "$build/lib/vextra-utilities/vextra-terminal.so" "$scratch/tree/lib/vextra-utilities/"
status=0
note=$(DISPLAY=:0 VEXTRA_DISPLAY=window "$scratch/tree/bin/tile16" 8 </dev/null 2>&1 >/dev/null) ||
  status=$?
[ "$status" -eq 1 ] || fail "a missing window module ended with status $status"
[ "$(wc -l <<<"$note")" -eq 1 ] && grep -q '^TILE16: cannot load the window host (.*vextra-window.so' <<<"$note" ||
  fail "a missing window module gave: $note"
note=$(VEXTRA_DISPLAY=terminal "$scratch/tree/bin/tile16" 8 </dev/null 2>&1 >/dev/null) || true
[ "$note" = "TILE16: standard input is not a terminal" ] ||
  fail "the terminal module of the tree was not the one that answered: $note"
echo "headless runs map no host library; a missing module is named"
