#!/usr/bin/env bash
# Regenerates the README's pictures with the headless screen: a dcsolve exercise card with a
# few answers typed, the same card graded, and the course menu after two exercises.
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
echo "wrote $out/exercise-card.png and $out/graded-card.png"

# The course menu with a student's name and two results: SERIES CIRCUITS ONE with the total
# resistance and current right (16.6 %), then OHMS LAW. Its logs go to a folder of the run.
cat > "$work/solve" <<SCRIPT
button READY
type 3670
key Tab
type 19.35
clock 08:04:12
button READY
button READY
SCRIPT
printf 'button READY\nbutton READY\n' > "$work/drill"
cat > "$work/menu" <<SCRIPT
button READY
type Ann Smith
button SERIES CIRCUITS ONE
button MENU
button OHMS LAW
button MENU
shot $out/course-menu.png
key Esc
button QUIT
SCRIPT
XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" "$build_dir/bin/course" \
  --screen=headless --script="$work/menu" --child-script="$work/solve" \
  --child-script="$work/drill" --ticks=4
echo "wrote $out/course-menu.png"
