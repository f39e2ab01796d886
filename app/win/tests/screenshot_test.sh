#!/usr/bin/env bash
# Starts Tessaview under Wine with a fresh program folder, takes a screenshot of the display once its
# window shows and checks a few pixels: the title strip and the connection screen across the screen.
#   screenshot_test.sh TESSAVIEW_EXE BUILD_DIR BITS
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
exe=$1; build=$2; bits=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/kx_tessaview_shot.XXXXXX")
pid=""
# The prefix's program folder set aside for the run, so that the start has the default settings
# (a person's own start in the build's prefix leaves its settings there); put back at the end.
prefix=${KX_WINEPREFIX:-$build/wineprefix}
docs=$(ls -d "$prefix"/drive_c/users/*/Documents 2>/dev/null | grep -v '/users/Public/' | head -n 1 || true)
folder="" aside=""
if [ -n "$docs" ]; then
  folder="$docs/Veltrano/Tessaview"
  if [ -d "$folder" ]; then aside="$folder.shot-$$"; mv "$folder" "$aside"; fi
fi
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
  if [ -n "$folder" ]; then rm -rf "$folder"; [ -n "$aside" ] && mv "$aside" "$folder"; fi
  return 0
}
trap cleanup EXIT

start=$(date +%s.%N)
export KX_LANGUAGE_CHOSEN=2  # a start with a chosen language: no first-start language page
"$here/../../../scripts/wine-run" "$build" "$bits" "$exe" &
pid=$!
shown=""
for _ in $(seq 1800); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Tessaview": ("tessaview.exe"'; then shown=1; break; fi
  if ! kill -0 "$pid" 2>/dev/null; then echo "Tessaview ended before its window showed"; exit 1; fi
  sleep 0.1
done
[ -n "$shown" ] || { echo "no window of Tessaview within 180 s"; exit 1; }
sleep 2  # the first frames reach the display
echo "start to the shown window: $(echo "$(date +%s.%N) - $start" | bc) s"
xwd -root -display "$DISPLAY" -silent | convert xwd:- "$work/shot.png"

pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}
failures=0
near() {  # near NAME X Y R G B TOLERANCE
  local got r g b
  got=$(pixel "$2" "$3"); read -r r g b <<<"$got"
  if (( r - $4 > $7 || $4 - r > $7 || g - $5 > $7 || $5 - g > $7 || b - $6 > $7 || $6 - b > $7 )); then
    echo "FAIL $1 at ($2, $3): $got, expected about $4 $5 $6"; failures=$((failures + 1))
  else
    echo "ok   $1 at ($2, $3): $got"
  fi
}
# The default settings maximise the window: it covers the whole screen.
# The skin's grey title strip, across the screen's width.
near "title strip" 500 16 90 99 107 40
near "title strip at the right" 1100 16 90 99 107 40
# The connection screen over the base window, which spans the whole client area (its middle may
# hold the version notice of a first start, centred on the frame).
near "connection screen" 200 700 41 49 57 12
near "connection screen at the right" 1200 900 41 49 57 12
if (( failures > 0 )); then
  cp "$work/shot.png" "$build/tessaview_screenshot_failed.png" 2>/dev/null || true
  echo "screenshot kept as $build/tessaview_screenshot_failed.png"
  exit 1
fi
