# shellcheck shell=bash
# Helpers of the release tests, sourced by them.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The component that holds the install rules and goes into the package, from the build's
# CPack settings. Installing it by name writes install_manifest_<component>.txt, so the test
# leaves build/install_manifest.txt, the list that `make uninstall` works from, alone.
install_component() {
  local config=$1/CPackConfig.cmake component
  [ -f "$config" ] || fail "$config is missing: the install rules are not configured"
  component=$(sed -n 's/^set(CPACK_INSTALL_CMAKE_PROJECTS "[^;]*;[^;]*;\([^;]*\);.*/\1/p' "$config")
  [ -n "$component" ] || fail "no install component in $config"
  echo "$component"
}

# Runs the given tile16 headless with no input in an empty folder: it must show its usage
# screen and end with status 0.
check_tile16_usage() {
  local program=$1 workdir output status=0
  workdir=$(mktemp -d)
  output=$(cd "$workdir" && VEXTRA_DISPLAY=headless "$program" </dev/null 2>"$workdir/stderr") ||
    status=$?
  [ "$status" -eq 0 ] ||
    fail "$program without an argument ended with status $status: $(cat "$workdir/stderr")"
  grep -qF 'Vextra Utilities for Basic       EGA/VGA PATTERNS' <<<"$output" ||
    fail "$program showed no title bar:"$'\n'"$output"
  grep -qF '          TILE16  screenmode' <<<"$output" ||
    fail "$program showed no usage screen:"$'\n'"$output"
  rm -rf "$workdir"
}

# The given tile16 finds its host modules beside it: it draws its usage screen through the
# terminal host on a pseudo-terminal, and opens a window on an X server of its own when Xvfb
# is there (the window's trace shows the picture; SIGTERM ends it).
check_installed_hosts() {
  local program=$1 workdir output
  workdir=$(mktemp -d)
  output=$(cd "$workdir" && TERM=xterm VEXTRA_DISPLAY=terminal \
    script -qec "$program" /dev/null </dev/null 2>&1) ||
    fail "$program in a terminal failed: $output"
  grep -qF 'EGA/VGA PATTERNS' <<<"$output" || fail "$program drew no usage screen in a terminal"
  if command -v Xvfb >/dev/null; then
    local display=:$((200 + RANDOM % 500)) xvfb window i
    Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for i in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
    DISPLAY=$display VEXTRA_DISPLAY=window VEXTRA_TRACE_PRESENT="$workdir/trace" "$program" 8 \
      </dev/null >/dev/null 2>"$workdir/stderr" &
    window=$!
    for i in $(seq 200); do grep -q shown "$workdir/trace" 2>/dev/null && break; sleep 0.05; done
    kill -TERM "$window" 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    grep -q shown "$workdir/trace" 2>/dev/null ||
      fail "$program opened no window: $(cat "$workdir/stderr")"
  fi
  rm -rf "$workdir"
}
