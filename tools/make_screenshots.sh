#!/usr/bin/env bash
# Regenerates the README's pictures with the headless screen: a dcsolve exercise card with a few
# answers typed, the same card graded, a graded alternating-current card, and a corrected circuit
# of dcdrill's fuse exercise.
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

# SERIES RLC CIRCUITS with a fixed circuit (3900 ohms, 1.058 uF and 1342.870 mH on 88 V at
# 320 Hz): both reactances, the impedance, the angle and the current typed, the angle 7 % off.
cat > "$work/reactive" <<SCRIPT
button READY
type 470
key Enter
type 2700
key Enter
type 4493
key Enter
type 31.85
key Enter
type 19.59
key Enter
clock 10:06:15
button READY
shot $out/graded-reactive-card.png
button READY
SCRIPT
"$program" --screen=headless --script="$work/reactive" --ticks=2083 --clock=10:00:00 0,0,0,11 > /dev/null
echo "wrote $out/exercise-card.png, $out/graded-card.png and $out/graded-reactive-card.png"

# The fuse exercise with a fixed set of circuits: the first (193 V on 25, 120 and 83 ohms, the
# ammeter reading 3.9336 A, so F2 is blown) answered right, the second (no fuse blown) answered
# F4, a picture of its correction, then QUIT from the ESC options.
drill=$build_dir/bin/dcdrill
[ -x "$drill" ] || { echo "no $drill: build first (cmake --build $build_dir)" >&2; exit 1; }
cat > "$work/fuse.script" <<SCRIPT
button READY
button F2
button PRESS ENTER TO CONTINUE
button F4
shot $out/fuse-corrected.png
button PRESS ENTER TO CONTINUE
key Esc
button QUIT
SCRIPT
"$drill" --screen=headless --script="$work/fuse.script" --ticks=4 --clock=10:00:00 0,0,0,4 > /dev/null
echo "wrote $out/fuse-corrected.png"
