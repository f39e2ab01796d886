#!/usr/bin/env bash
# Screenshots of the settings pages (PageShots in pages_tests.exe) on an X display: each page the
# test holds open is grabbed into OUT/<page>_<language>.png.
# Usage: DISPLAY=:N pages/tests/page_shots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
src=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out" "$build/pages/tests/Res"
cp "$src/Res/LanguageTable.txt" "$build/pages/tests/Res/"
rm -f "$out/ready"
KX_PAGE_SHOTS="Z:${out//\//\\}" "$src/scripts/wine-run" "$build" 32 "$build/pages/tests/pages_tests.exe" \
  --gtest_filter='PageShots.*' &
test=$!
while kill -0 "$test" 2>/dev/null; do
  if [ -s "$out/ready" ]; then
    sleep 0.3
    name=$(cat "$out/ready")
    import -window root -display "$DISPLAY" -crop 1000x900+0+0 +repage "$out/$name.png"
    rm -f "$out/ready"
  fi
  sleep 0.1
done
wait "$test"
