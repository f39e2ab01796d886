#!/usr/bin/env bash
# Runs the toolkit's demonstration under Wine, takes a screenshot of the display and checks a few
# pixels: the title bar, the button under the pointer, its balloon label and the help strip.
#   screenshot_test.sh DEMO_EXE BUILD_DIR BITS
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
demo=$1; build=$2; bits=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kx_uikit_demo.XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

ready="$work/ready"
winready="Z:${ready//\//\\}"
# The pointer rests on the "Start" button: window at (40, 40), margins (4, 32), button (20, 20) 48 x 16.
"$here/../../scripts/wine-run" "$build" "$bits" "$demo" --pointer 88,100 --ready "$winready" --seconds 240 &
pid=$!
for _ in $(seq 1800); do
  [ -e "$ready" ] && break
  if ! kill -0 "$pid" 2>/dev/null; then echo "the demonstration ended before it was ready"; exit 1; fi
  sleep 0.1
done
[ -e "$ready" ] || { echo "the demonstration was not ready within 180 s"; exit 1; }
sleep 0.5  # the frame that wrote the ready file reaches the display
xwd -root -display "$DISPLAY" -silent | convert xwd:- "$work/shot.png"

pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
failures=0
near() {  # near NAME X Y R G B TOLERANCE
  local got r g b
  got=$(pixel "$2" "$3"); read -r r g b <<<"$got"
  if (( ${r} - $4 > $7 || $4 - ${r} > $7 || ${g} - $5 > $7 || $5 - ${g} > $7 || ${b} - $6 > $7 || $6 - ${b} > $7 )); then
    echo "FAIL $1 at ($2, $3): $got, expected about $4 $5 $6"; failures=$((failures + 1))
  else
    echo "ok   $1 at ($2, $3): $got"
  fi
}
# Title bar of the window, middle tile, row 8 of the blue gradient.
near "title bar" 440 56 45 77 143 24
# "Start" under the pointer shows its pointer-over image.
near "button face (pointer over)" 66 94 226 234 246 12
# The help strip's bar took the colour of the status text's markup.
near "help strip bar" 700 590 0 64 128 16
# The balloon label of "Start": light yellow inside its frame, somewhere below the pointer.
labels=$(convert "$work/shot.png" -crop 300x110+0+100 +repage -fuzz 4% -fill white -opaque "rgb(255,255,128)" \
         -fill black +opaque white -format "%[fx:int(mean*w*h+0.5)]" info:)
if (( labels < 40 )); then
  echo "FAIL balloon label: $labels light-yellow pixels below the pointer"; failures=$((failures + 1))
else
  echo "ok   balloon label: $labels light-yellow pixels"
fi
if (( failures > 0 )); then
  cp "$work/shot.png" "$build/uikit_demo_failed.png" 2>/dev/null || true
  echo "screenshot kept as $build/uikit_demo_failed.png"
  exit 1
fi
