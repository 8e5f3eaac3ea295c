#!/usr/bin/env bash
# Builds the Debian package from the build, installs it with apt, runs tile16 from PATH and
# removes the package again; then none of its files may be left. The machine is left as it was
# on every way out: the package and anything apt installed for it are removed.
# Arguments: the build folder, the project's version.
set -euo pipefail
build=$1 version=$2
. "$(dirname "$0")/common.sh"
package=vextra-utilities

skip() {
  echo "skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
if ! command -v apt-get >/dev/null || ! command -v dpkg >/dev/null; then
  skip "no apt-get and dpkg here"
fi
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing (Debian package dpkg-dev)"

installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | LC_ALL=C sort
}
is_installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)" = installed ]
}
# One run at a time on this machine, also across build folders and test runs.
exec 9>/tmp/vextra-utilities-package-test.lock
flock -w 900 9 || fail "another run of this test holds /tmp/vextra-utilities-package-test.lock"
is_installed "$package" && skip "$package is installed on this machine; the test leaves it alone"
for program in tile16 tile4 askdoc; do
  [ ! -e "/usr/bin/$program" ] || skip "/usr/bin/$program exists; the test leaves it alone"
done

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=120 "$@"
}
work=$(mktemp -d)
before=$(installed_packages)
cleanup() {
  trap - EXIT INT TERM HUP
  if is_installed "$package"; then apt_get purge "$package" >/dev/null || true; fi
  # Packages that apt brought in for the package's dependencies go as well.
  local added
  added=$(LC_ALL=C comm -12 <(LC_ALL=C comm -13 <(echo "$before") <(installed_packages)) \
    <(apt-mark showauto | LC_ALL=C sort))
  if [ -n "$added" ]; then
    # shellcheck disable=SC2086 # one word per package
    apt_get purge $added >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Packed into a folder of its own, so the build folder's packages stay as they are.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed:"$'\n'"$(cat "$work/cpack.log")"
deb=$work/${package}_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $deb:"$'\n'"$(ls "$work")"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "the package's dependencies were not computed: '$depends'"

# What the programs always load is all it depends on: the hosts' libraries and libpng are only
# recommended, and nothing it depends on brings in a display's libraries.
recommends=$(dpkg-deb -f "$deb" Recommends)
for library in libsdl2-2.0-0 libx11-6 libchafa0 libpng16-16; do
  grep -q "\b$library\b" <<<"$recommends" || fail "$library is not recommended: '$recommends'"
  ! grep -q "\b$library\b" <<<"$depends" || fail "the package depends on $library: '$depends'"
done
package_names() { sed 's/ *([^)]*)//g; s/|/,/g; s/,/\n/g' <<<"$1" | sed 's/^ *//; s/ *$//' | grep .; }
# shellcheck disable=SC2046 # one word per package
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $(package_names "$depends") | sed -n 's/^\([^ <][^ ]*\)$/\1/p' |
  LC_ALL=C sort -u)
grep -qx libc6 <<<"$closure" || fail "apt-cache found no dependencies of '$depends'"
display_libraries='^(libx11|libxcb|libsdl2|libwayland|libgl|libegl|libdrm|libglib|libchafa|libdbus)'
if grep -E "$display_libraries" <<<"$closure"; then
  fail "the packages above come with the package's dependencies"
fi

# Installed by dpkg into a scratch root whose package database holds only what it depends on
# (and what that depends on): dpkg checks the dependencies there, so it installs where no
# display's library is; its headless program runs from there.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/available"
while IFS= read -r name; do
  if is_installed "$name"; then dpkg-query -s "$name"; echo; fi
done <<<"$closure" >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-script-chrootless --log=/dev/null -i "$deb" \
  >"$work/dpkg.log" 2>&1 || fail "dpkg in a root without a display's libraries failed:"$'\n'"$(cat "$work/dpkg.log")"
check_tile16_usage "$root/usr/bin/tile16"

# apt reads the file as its own unprivileged user where it can.
chmod 755 "$work"
chmod 644 "$deb"
apt_get install --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install failed:"$'\n'"$(cat "$work/apt.log")"
files=$(dpkg-query -L "$package")

[ "$(command -v tile16)" = /usr/bin/tile16 ] || fail "tile16 is not on PATH as /usr/bin/tile16"
check_tile16_usage tile16
for program in tile4 askdoc; do
  [ -x "/usr/bin/$program" ] || fail "/usr/bin/$program is not installed"
done
[ -f /usr/share/man/man1/tile16.1.gz ] || fail "the manual page of tile16 is not installed"

apt_get remove "$package" >"$work/apt.log" 2>&1 ||
  fail "apt-get remove failed:"$'\n'"$(cat "$work/apt.log")"
! is_installed "$package" || fail "$package is still installed"
left=""
while IFS= read -r file; do
  [ -d "$file" ] || [ ! -e "$file" ] || left+="$file"$'\n'
done <<<"$files"
[ -z "$left" ] || fail "files left after removing the package:"$'\n'"$left"
echo "installed, ran and removed $(basename "$deb") (Depends: $depends)"
