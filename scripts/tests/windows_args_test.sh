#!/usr/bin/env bash
# scripts/windows-args: Linux paths of files as Wine's drive Z: shows them, switches untouched.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
touch "$folder/Run 1.QZV"
cd "$folder"
fail=0
check() {  # expected, then the arguments
  local want=$1
  shift
  local got
  got=$("$here/windows-args" "$@" | tr '\0' '|')
  if [ "$got" != "$want" ]; then
    echo "windows-args $*: got '$got', want '$want'"
    fail=1
  fi
}
z="Z:${folder//\//\\}"
check "$z\\Run 1.QZV|" "$folder/Run 1.QZV"  # absolute, with a space
check "$z\\Run 1.QZV|" "Run 1.QZV"          # relative to the working folder
check "Z:\\gone\\Demo.QZV|" /gone/Demo.QZV  # a data file not there (yet): still a path
check "/reboot|-dde|" /reboot -dde           # switches stay switches
check "Z:\\a.CSV|/restart|" /a.CSV /restart
exit $fail
