#!/usr/bin/env bash
# Regenerates the README's pictures of dcsolve with the headless screen: an exercise card with a
# few answers typed, the same card graded, and the calculator over the card.
#   tools/make_screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$here/build}
program=$build_dir/bin/dcsolve
out=$here/docs/screenshots
[ -x "$program" ] || { echo "no $program: build first (cmake --build $build_dir)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# SERIES CIRCUITS TWO with a fixed circuit (470, 1000, 2200 and 2700 ohms on 71 V): the total
# resistance, the current and two voltages typed, one of them wrong, the rest left empty.
cat > "$work/script" <<SCRIPT
button READY
type 6370
key Enter
type 11.15 ma
key Enter
key Enter
key Enter
key Enter
key Enter
type 5.24
key Enter
type 12.2
key Enter
shot $out/exercise-card.png
clock 10:07:42
button READY
shot $out/graded-card.png
button READY
SCRIPT
"$program" --screen=headless --script="$work/script" --ticks=4 --clock=10:00:00 0,0,0,2 > /dev/null

# The same circuit with the calculator opened by the card's button: the current, 71 V over
# 6370 ohms, worked out on the keyboard.
cat > "$work/calculator-script" <<SCRIPT
button READY
type 6370
key Enter
button calculator
type 71/6370=
shot $out/calculator.png
button OFF
button READY
button READY
SCRIPT
"$program" --screen=headless --script="$work/calculator-script" --ticks=4 --clock=10:00:00 0,0,0,2 > /dev/null
echo "wrote $out/exercise-card.png, $out/graded-card.png and $out/calculator.png"
