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
