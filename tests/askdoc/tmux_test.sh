#!/usr/bin/env bash
# askdoc in a real terminal: tmux runs it in an 80 x 25 pane, keys go in as the terminal sends
# them, and after every way out the terminal's modes (stty -g) are what they were before.
# Usage: tmux_test.sh path/to/askdoc path/to/help.txt
set -euo pipefail

askdoc=${1:?usage: tmux_test.sh ASKDOC HELP_TXT}
help_txt=${2:?usage: tmux_test.sh ASKDOC HELP_TXT}
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: skipped"
  exit 77
fi

# CI may run without TERM; tmux needs one for itself (inside the pane it sets its own).
case ${TERM:-} in '' | dumb | unknown) export TERM=xterm-256color ;; esac
unset TMUX

work=$(mktemp -d)
socket=askdoc-test-$$
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  local socket_path
  socket_path=$(tm display-message -p '#{socket_path}' 2>/dev/null) || true
  tm kill-server >/dev/null 2>&1 || true
  [ -n "$socket_path" ] && rm -f "$socket_path"
  rm -rf "$work"
}
trap cleanup EXIT

prompt='< Press  Home  PgDn  PgUp  Down Arrow  End >'

# What each pane runs: the modes before, askdoc in the foreground (its pid written first), then
# its exit status and the modes after. The script ignores Ctrl+C's SIGINT, which goes to the
# whole foreground group, with a trap of its own, so askdoc still gets it as usual.
cat >"$work/pane.sh" <<'EOF'
dir=$1
program=$2
trap : INT
stty -g >"$dir/before"
sh -c 'echo $$ >"$1/pid"; exec "$2"' sh "$dir" "$program"
echo $? >"$dir/status.new"
stty -g >"$dir/after"
mv "$dir/status.new" "$dir/status"
exec sleep 600
EOF

session=
fail() {
  echo "FAIL ($session): $*" >&2
  if [ -n "$session" ]; then
    echo "--- screen:" >&2
    tm capture-pane -p -t "$session" >&2 || true
  fi
  exit 1
}

# wait_for SECONDS COMMAND...: polls the command until it succeeds or the time is up.
wait_for() {
  local tries=$(($1 * 20))
  shift
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

screen() { tm capture-pane -p -t "$session"; }
shows() { screen | grep -qF -- "$1"; }
screen_differs_from() { [ "$(screen)" != "$1" ]; }
is_file() { [ -s "$1" ]; }

# A line of page 2 that appears once in the document and is not blank or asterisks. A line of
# more than 77 characters counts as two of a page's 23 lines.
page2_line=$(awk '{
    sub(/\r$/, ""); first = counted + 1; counted += (length($0) > 77) ? 2 : 1
    if (first > 23 && counted <= 46 && $0 !~ /^\**$/) print
  }' "$help_txt" | while IFS= read -r line; do
    [ "$(grep -cxF -- "$line" <(tr -d '\r' <"$help_txt"))" = 1 ] && printf '%s\n' "$line"
  done | tail -n 1)
[ -n "$page2_line" ] || fail "found no line of page 2 in $help_txt"

# start NAME: runs askdoc in a new 80 x 25 pane and waits for its first page.
start() {
  session=$1
  dir=$work/$1
  mkdir -p "$dir"
  tm new-session -d -s "$session" -x 80 -y 25 sh "$work/pane.sh" "$dir" "$askdoc"
  wait_for 10 shows "$prompt" || fail "no first page with its prompt"
  is_file "$dir/before" && is_file "$dir/pid" || fail "the pane did not start askdoc"
  local tty
  tty=$(tm display-message -p -t "$session" '#{pane_tty}')
  [ "$(stty -g <"$tty")" != "$(cat "$dir/before")" ] ||
    fail "askdoc did not change the terminal modes, so this test would prove nothing"
}

# finish STATUS: waits for askdoc to end with STATUS and compares the modes.
finish() {
  wait_for 10 is_file "$dir/status" || fail "askdoc did not end"
  [ "$(cat "$dir/status")" = "$1" ] || fail "exit status $(cat "$dir/status"), expected $1"
  [ "$(cat "$dir/after")" = "$(cat "$dir/before")" ] ||
    fail "stty -g before: $(cat "$dir/before") after: $(cat "$dir/after")"
  echo "ok: $session"
}

# Keys: PgDn shows page 2, Down erases the prompt and adds a line, Esc ends.
start keys
shows "$page2_line" && fail "page 2's line \"$page2_line\" is on the screen before PgDn"
tm send-keys -t "$session" NPage
wait_for 10 shows "$page2_line" || fail "PgDn did not show page 2 (\"$page2_line\")"
wait_for 10 shows "$prompt" || fail "no prompt after page 2"
before_down=$(screen)
tm send-keys -t "$session" Down
wait_for 10 screen_differs_from "$before_down" || fail "Down changed nothing"
wait_for 10 eval '! shows "$prompt"' || fail "Down did not erase the prompt"
tm send-keys -t "$session" Escape
finish 0

# End also ends the program.
start end_key
tm send-keys -t "$session" End
finish 0

# Signals end it with the terminal restored, and the signal is the cause of the end.
start sigterm
kill -TERM "$(cat "$dir/pid")"
finish $((128 + 15))

start sighup
kill -HUP "$(cat "$dir/pid")"
finish $((128 + 1))

start ctrl_c
tm send-keys -t "$session" C-c
finish $((128 + 2))
