#!/usr/bin/env bash
# The window host's figures, under an X server of its own (Xvfb):
#   - the start: from starting `tile16 8` to its first picture in the window, beside a minimal
#     SDL2 program that shows a window surface of the same size (bench/minimal_sdl_window.c,
#     built here), the two taking turns;
#   - the idle editor: the processor share of TILE16 while its editor waits with the cursor box
#     blinking, over IDLE_SECONDS (10) seconds, without the trace, and its wake-ups;
#   - a key: from a key sent (Right arrow, the box moves) to the changed picture shown.
# Times come from the window host's trace (VEXTRA_TRACE_PRESENT), stamped with the time of day
# in microseconds, and from this script's clock, the same clock.
# Targets: start at most 0.85 x the minimal SDL2 program (medians of START_COUNT, 20); under
# 0.05% of one core; a key under 1 ms in the host.
# BEFORE_BIN=folder (the bin/ of another build, an older commit's say) measures that build's
# start too, in the same run, the two taking turns so that the machine's load weighs on both
# alike, and prints the two side by side with their ratio.
# As root, the figures are taken as the user nobody (with a home of its own for the run), as a
# desktop user runs the programs: libX11 keeps no parsed compose table for root, so every start
# as root parses the locale's table again (about 5 ms for both programs).
# WINDOW_FIGURES_AS_ROOT=1 keeps root.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${VEXTRA_BIN:-$root/build/bin}

if [ "$(id -u)" = 0 ] && [ -z "${WINDOW_FIGURES_AS_ROOT:-}" ] && command -v setpriv >/dev/null &&
  id nobody >/dev/null 2>&1; then
  home=$(mktemp -d)
  chmod 755 "$home"
  # The programs and their host modules where nobody can reach them, beside the script.
  mkdir -p "$home/copy/bin" "$home/copy/bench"
  cp "$bin/tile16" "$home/copy/bin/"
  [ ! -d "$bin/../lib" ] || cp -r "$bin/../lib" "$home/copy/"
  cp "$0" "$root/bench/minimal_sdl_window.c" "$home/copy/bench/"
  before_copy=""
  if [ -n "${BEFORE_BIN:-}" ]; then
    mkdir -p "$home/before/bin"
    cp "$BEFORE_BIN/tile16" "$home/before/bin/"
    [ ! -d "$BEFORE_BIN/../lib" ] || cp -r "$BEFORE_BIN/../lib" "$home/before/"
    before_copy=$home/before/bin
  fi
  mkdir "$home/user"
  chown nobody "$home/user"
  chmod -R a+rX "$home/copy"
  [ -z "$before_copy" ] || chmod -R a+rX "$home/before"
  status=0
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env HOME="$home/user" XDG_CACHE_HOME="$home/user/.cache" VEXTRA_BIN="$home/copy/bin" \
    BEFORE_BIN="$before_copy" BEFORE_LABEL="${BEFORE_BIN:-}" WINDOW_FIGURES_AS_ROOT=1 WINDOW_FIGURES_USER=nobody \
    bash "$home/copy/bench/$(basename "$0")" "$@" || status=$?
  rm -rf "$home"
  exit "$status"
fi
idle_seconds=${IDLE_SECONDS:-10}
key_count=${KEY_COUNT:-20}
start_count=${START_COUNT:-20}
before_bin=${BEFORE_BIN:-}

for tool in Xvfb xdotool awk cc pkg-config; do
  command -v "$tool" >/dev/null || { echo "window_figures: $tool is missing" >&2; exit 1; }
done
[ -x "$bin/tile16" ] || { echo "window_figures: no $bin/tile16 (build first)" >&2; exit 1; }
[ -z "$before_bin" ] || [ -x "$before_bin/tile16" ] ||
  { echo "window_figures: no $before_bin/tile16" >&2; exit 1; }

# In memory where there is a memory file system: the trace that the idle editor writes at each
# picture is the measurement's own cost, not the editor's.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

now_us() { date +%s%6N; }

# Polls until the command succeeds, at most $1 seconds.
wait_until() {
  local limit=$1
  shift
  local deadline=$(($(now_us) + limit * 1000000))
  until "$@"; do
    [ "$(now_us)" -lt "$deadline" ] || return 1
    sleep 0.01
  done
}

# An X server on a free display: Xvfb picks the number and writes it once it accepts clients.
# -noreset: an X server resets itself when its last client leaves, and here every program
# measured is its only client, so each start would wait for that reset (10 to 15 ms, for both
# programs alike); a desktop's server, with its other clients, never does that between starts.
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1600x1200x24 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
wait_until 20 grep -q . "$work/display" || { echo "window_figures: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY VEXTRA_SNAPSHOT

cc -O2 -o "$work/minimal_sdl_window" "$root/bench/minimal_sdl_window.c" \
  $(pkg-config --cflags --libs sdl2) ||
  { echo "window_figures: cannot build the minimal SDL2 program" >&2; exit 1; }

trace="$work/trace"
shown_in_trace() { grep -q " shown $1 " "$trace" 2>/dev/null; }

# start_program [BIN [untraced]]: tile16 8 in a window, from BIN (the build measured by
# default), tracing its pictures unless untraced (an empty VEXTRA_TRACE_PRESENT traces nothing).
start_program() {
  rm -f "$trace"
  local traced_to=$trace
  [ "${2:-}" != untraced ] || traced_to=""
  VEXTRA_DISPLAY=window VEXTRA_TRACE_PRESENT="$traced_to" "${1:-$bin}/tile16" 8 </dev/null \
    >/dev/null 2>"$work/stderr" &
  program_pid=$!
}

window=""
find_window() { window=$(xdotool search --pid "$program_pid" 2>/dev/null | head -1); [ -n "$window" ]; }
# The program's window given the keyboard, and the editor of 3 rows asked for.
enter_editor() {
  wait_until 10 find_window || { echo "window_figures: no window" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  xdotool type 3
  xdotool key Return
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

# Median and largest of the numbers on standard input, in milliseconds from microseconds.
summary_ms() {
  sort -n | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "no samples"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %.1f ms, largest %.1f ms (%d samples)", m / 1000, v[NR] / 1000, NR }'
}

# --- Start to first picture ---
# start_sample BIN FILE: one start of BIN's tile16, its time to the first picture added to FILE.
start_sample() {
  local t0
  t0=$(now_us)
  start_program "$1"
  wait_until 10 shown_in_trace 0 || { echo "window_figures: no picture" >&2; cat "$work/stderr" >&2; exit 1; }
  awk -v t0="$t0" '$2 == "shown" { print $1 - t0; exit }' "$trace" >>"$2"
  stop_program
}
# minimal_sample FILE: one start of the minimal SDL2 program, the same way.
minimal_sample() {
  local t0
  rm -f "$work/minimal_out"
  t0=$(now_us)
  "$work/minimal_sdl_window" 1280 960 </dev/null >"$work/minimal_out" 2>/dev/null &
  program_pid=$!
  wait_until 10 grep -q shown "$work/minimal_out" ||
    { echo "window_figures: no picture from the minimal program" >&2; exit 1; }
  awk -v t0="$t0" '$2 == "shown" { print $1 - t0; exit }' "$work/minimal_out" >>"$1"
  stop_program
}
: >"$work/starts"
: >"$work/starts_before"
: >"$work/starts_minimal"
for _ in $(seq "$start_count"); do
  [ -z "$before_bin" ] || start_sample "$before_bin" "$work/starts_before"
  start_sample "$bin" "$work/starts"
  minimal_sample "$work/starts_minimal"
done

# --- The idle editor ---
# Without the trace: its line at each picture would be the measurement's own cost (about a
# sixth of the figure). So the editor is waited for by time.
start_program "$bin" untraced
enter_editor
sleep 1.5

# Run time of all of the process's threads, in nanoseconds, and their voluntary switches.
run_time_ns() { cat /proc/"$program_pid"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
switches() { cat /proc/"$program_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
threads=$(ls /proc/"$program_pid"/task | wc -l)
cpu_before=$(run_time_ns)
switches_before=$(switches)
wall_before=$(now_us)
sleep "$idle_seconds"
cpu_after=$(run_time_ns)
switches_after=$(switches)
wall_after=$(now_us)
cpu_share=$(awk -v c=$((cpu_after - cpu_before)) -v w=$((wall_after - wall_before)) \
  'BEGIN { printf "%.3f", c / (w * 1000) * 100 }')
wakes=$(awk -v s=$((switches_after - switches_before)) -v w=$((wall_after - wall_before)) \
  'BEGIN { printf "%.1f", s / (w / 1e6) }')
stop_program

# The editor again, traced, for its pictures while it waits and for the keys.
start_program
wait_until 10 shown_in_trace 0
enter_editor
wait_until 10 shown_in_trace 8 || { echo "window_figures: the editor did not show" >&2; exit 1; }
sleep 1
shown_before=$(grep -c " shown " "$trace")
sleep 3
shown_after=$(grep -c " shown " "$trace")

# --- Key to picture ---
: >"$work/host_latency"
: >"$work/sent_latency"
for _ in $(seq "$key_count"); do
  sent=$(now_us)
  xdotool key Right
  pair() {
    awk -v sent="$sent" '$1 > sent && $2 == "key" && !k { k = $1 }
      k && $2 == "shown" && $1 >= k { print k, $1; found = 1; exit }
      END { exit !found }' "$trace" >"$work/pair"
  }
  wait_until 5 pair || { echo "window_figures: no picture after a key" >&2; exit 1; }
  read -r key_us shown_us <"$work/pair"
  echo $((shown_us - key_us)) >>"$work/host_latency"
  echo $((shown_us - sent)) >>"$work/sent_latency"
  sleep 0.2
done

xdotool key Escape
xdotool type nn
# The window keeps the last screen until a key (a build that does not keep it has ended).
kept() { ! kill -0 "$program_pid" 2>/dev/null || grep -q " ended$" "$trace"; }
wait_until 10 kept || true
kill -0 "$program_pid" 2>/dev/null && xdotool key space
wait_until 10 sh -c "! kill -0 $program_pid 2>/dev/null" || true
stop_program

echo "Window host figures (Xvfb $DISPLAY, TILE16 mode 8, SDL $(pkg-config --modversion sdl2 2>/dev/null || echo '?'), as ${WINDOW_FIGURES_USER:-$(id -un)})"
median_us() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "  start to first picture:  $(summary_ms <"$work/starts")"
echo "    minimal SDL2 program:  $(summary_ms <"$work/starts_minimal")"
awk -v a="$(median_us <"$work/starts")" -v b="$(median_us <"$work/starts_minimal")" \
  'BEGIN { printf "    tile16 / minimal: %.2f (medians, taken in turns)    target at most 0.85\n", a / b }'
if [ -n "$before_bin" ]; then
  echo "    before (${BEFORE_LABEL:-$before_bin}): $(summary_ms <"$work/starts_before")"
  awk -v a="$(median_us <"$work/starts")" -v b="$(median_us <"$work/starts_before")" \
    'BEGIN { printf "    after / before: %.2f (medians, taken in turns)\n", a / b }'
fi
echo "  idle editor, ${idle_seconds} s:       ${cpu_share}% of one core, ${threads} thread(s)," \
  "${wakes} wake-ups a second    target < 0.05%"
echo "    (untraced; traced, it showed $((shown_after - shown_before)) pictures in 3 s)"
echo "  key to changed picture:  $(summary_ms <"$work/host_latency")    target < 1 ms"
echo "    (from the key event in the host; from starting xdotool, which includes its own start:"
echo "     $(summary_ms <"$work/sent_latency"))"
