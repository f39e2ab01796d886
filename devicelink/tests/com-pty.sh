#!/usr/bin/env bash
# Serial fixture: a pseudo-terminal pair from socat, mapped into the test's Wine prefix as two COM
# ports. Usage: com-pty.sh setup|cleanup BUILD_DIR BITS STATE_DIR PORT_A PORT_B
# Without socat the ports stay missing and the serial test skips itself.
set -u
action=$1 build=$2 bits=$3 state=$4 portA=$5 portB=$6
prefix="${KX_WINEPREFIX:-$build/wineprefix}"
root=$(cd "$(dirname "$0")/../.." && pwd)

cleanup() {
  if [ -f "$state/socat.pid" ]; then
    kill "$(cat "$state/socat.pid")" 2>/dev/null || true
    rm -f "$state/socat.pid"
  fi
  rm -f "$prefix/dosdevices/com$portA" "$prefix/dosdevices/com$portB" "$state/ptyA" "$state/ptyB"
}

if [ "$action" = cleanup ]; then
  cleanup
  exit 0
fi

cleanup
mkdir -p "$state"
if ! command -v socat >/dev/null 2>&1; then
  echo "socat not installed: the serial test will skip"
  exit 0
fi
# The prefix must exist before the ports go in (the runner makes it on first use).
"$root/scripts/wine-run" "$build" "$bits" --start >/dev/null 2>&1 || true
setsid socat pty,raw,echo=0,link="$state/ptyA" pty,raw,echo=0,link="$state/ptyB" >/dev/null 2>&1 < /dev/null &
echo $! > "$state/socat.pid"
for _ in $(seq 1 50); do
  [ -e "$state/ptyA" ] && [ -e "$state/ptyB" ] && break
  sleep 0.1
done
mkdir -p "$prefix/dosdevices"
ln -sf "$(readlink -f "$state/ptyA")" "$prefix/dosdevices/com$portA"
ln -sf "$(readlink -f "$state/ptyB")" "$prefix/dosdevices/com$portB"
echo "COM$portA -> $(readlink -f "$state/ptyA"), COM$portB -> $(readlink -f "$state/ptyB")"
