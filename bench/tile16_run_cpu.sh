#!/usr/bin/env bash
# The processor time of one whole headless TILE16 run: mode 9, a 16-row pattern with every cell
# painted, Enter, Esc, the code saved to a file, no new pattern. Prints the mean user and
# system time over several runs, and beside it the mean of a run that only starts the program
# and shows its usage screen, which is what process start costs.
#
# Usage: bench/tile16_run_cpu.sh [runs]   (default 50)
# The program is taken from VEXTRA_BIN (a folder), else from build/bin beside this script.
set -euo pipefail

runs=${1:-50}
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [runs]  (runs: a whole number above 0)" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bin=${VEXTRA_BIN:-$here/../build/bin}/tile16
if [ ! -x "$bin" ]; then
  echo "$0: $bin not found; build first (make build)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The keys: height 16; per row a colour key on each cell, Right after it (eight Rights bring the
# cursor back to the row's first cell), Down; then Enter, Esc, Y, the file name, N.
keys=$work/keys
{
  printf '16\r'
  colours=(b l g c r m y w B L G C R M Y W)
  for row in $(seq 0 15); do
    for cell in $(seq 0 7); do
      printf '%s\0M' "${colours[$(((row + cell) % 16))]}"
    done
    printf '\0P'
  done
  printf '\r\033Ypattern.bas\rN'
} >"$keys"

# Mean user and system milliseconds of `runs` runs of the program with the given input.
measure() {
  local input=$1
  shift
  local TIMEFORMAT='%3U %3S'
  local times
  times=$( { time (
    cd "$work"
    for ((i = 0; i < runs; i++)); do
      VEXTRA_DISPLAY=headless "$bin" "$@" <"$input" >/dev/null 2>&1 || true
    done
  ); } 2>&1)
  awk -v n="$runs" -v t="$times" 'BEGIN {
    split(t, f, " ");
    printf "%.2f ms (user %.2f ms, system %.2f ms)", (f[1] + f[2]) * 1000 / n, f[1] * 1000 / n,
           f[2] * 1000 / n }'
}

# The run must do what it claims: end normally and leave the 16 code lines.
(cd "$work" && VEXTRA_DISPLAY=headless "$bin" 9 <"$keys" >/dev/null 2>&1)
lines=$(tr -cd '\n' <"$work/pattern.bas" | wc -c)
if [ "$lines" -ne 16 ]; then
  echo "$0: the run saved $lines lines instead of 16" >&2
  exit 1
fi

echo "tile16 9, 16 rows painted, Enter, Esc, save ($runs runs): $(measure "$keys" 9) CPU per run"
echo "tile16 without argument, usage screen only ($runs runs): $(measure /dev/null) CPU per run"
