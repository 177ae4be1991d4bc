#!/usr/bin/env bash
# Regenerates the README's pictures with the headless screen: a dcsolve exercise card with a few
# answers typed, the same card graded, the calculator over the card, a graded alternating-current
# card; a dcdrill Ohm's law item answered under the status the first five items earned, and the
# same item judged with its score card; a dcdrill troubleshooting card and a help card; a
# corrected circuit of the fuse exercise; the course menu after two exercises.
#   tools/make_screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$here/build}
program=$build_dir/bin/dcsolve
drill_program=$build_dir/bin/dcdrill
out=$here/docs/screenshots
for p in "$program" "$drill_program"; do
  [ -x "$p" ] || { echo "no $p: build first (cmake --build $build_dir)" >&2; exit 1; }
done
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
"$drill_program" --screen=headless --script="$work/fuse.script" --ticks=4 --clock=10:00:00 0,0,0,4 > /dev/null
echo "wrote $out/fuse-corrected.png"

# The Ohm's law drill with a fixed run (--ticks=4): the first five answers right (BEGINNER), the
# sixth item (45 V at 3 A, 15 ohms asked) answered 12, shot before and after Enter, then QUIT.
cat > "$work/drill-script" <<SCRIPT
button READY
type 0.06803
key Enter
button CONTINUE
type 0.10606
key Enter
button CONTINUE
type 1635
key Enter
button CONTINUE
type 0.2
key Enter
button CONTINUE
type 149
key Enter
button CONTINUE
type 12
shot $out/drill-item.png
key Enter
shot $out/drill-judged.png
button CONTINUE
key Esc
button QUIT
SCRIPT
"$drill_program" --screen=headless --script="$work/drill-script" --ticks=4 --clock=10:00:00 0,0,0,1 > /dev/null
echo "wrote $out/exercise-card.png, $out/graded-card.png, $out/drill-item.png and $out/drill-judged.png"

# dcdrill's troubleshooting: a series-parallel card whose R1 is open (every current reads 0.000
# and ER1 almost all of E) with the answer typed, and the SHORTS card of the help over a series
# card.
cat > "$work/troubleshooting.script" <<SCRIPT
button READY
type 5
shot $out/troubleshooting-card.png
key Esc
button QUIT
SCRIPT
"$drill_program" --screen=headless --script="$work/troubleshooting.script" --ticks=12 --clock=10:00:00 \
  0,0,0,5 > /dev/null
cat > "$work/help.script" <<SCRIPT
button READY
button HELP
button FIND SHORTS
shot $out/circuit-faults-help.png
button PRESS ENTER
button FINISHED
key Esc
button QUIT
SCRIPT
"$drill_program" --screen=headless --script="$work/help.script" --ticks=4 --clock=10:00:00 0,0,0,3 > /dev/null
echo "wrote $out/troubleshooting-card.png and $out/circuit-faults-help.png"

# The course menu with a student's name and two results: SERIES CIRCUITS ONE with the total
# resistance and current right (16.6 %), then OHMS LAW left by QUIT. Its logs go to a folder of
# the run.
cat > "$work/solve" <<SCRIPT
button READY
type 3670
key Tab
type 19.35
clock 08:04:12
button READY
button READY
SCRIPT
printf 'button READY\nkey Esc\nbutton QUIT\n' > "$work/drill"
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

# The class grid of a class report: twelve students of one class over three weeks, each student
# better at some exercises than others, a few quits among the attempts.
python3 - "$work/class.csv" <<'PY'
import sys
students = ["Ann Smith", "Ben Okafor", "Chloe Martin", "Dev Patel", "Eva Novak", "Finn Byrne",
            "Grace Liu", "Hugo Silva", "Ines Garcia", "Jack Brown", "Kara Jensen", "Leo Rossi"]
exercises = [("dcsolve", n) for n in range(1, 15)] + [("dcdrill", n) for n in range(1, 6)]
names = ["SERIES CIRCUITS ONE", "SERIES CIRCUITS TWO", "PARALLEL CIRCUITS ONE", "PARALLEL CIRCUITS TWO",
         "COMBINATION CIRCUITS ONE", "COMBINATION CIRCUITS TWO", "SERIES CIRCUITS THREE",
         "COMBINATION CIRCUITS THREE", "SERIES RC CIRCUITS", "SERIES RL CIRCUITS", "SERIES RLC CIRCUITS",
         "PARALLEL RLC CIRCUITS", "PARALLEL RC CIRCUITS", "PARALLEL RL CIRCUITS", "OHMS LAW",
         "POWER CALCULATIONS", "SERIES TROUBLESHOOTING", "PARALLEL TROUBLESHOOTING", "COMBO TROUBLESHOOTING"]
with open(sys.argv[1], "w") as f:
    f.write("date_time,student,program,exercise,exercise_name,elapsed_time,result\n")
    for s, student in enumerate(students):
        reach = 8 + (s * 5) % 12  # how far through the course the student has come
        for e in range(reach):
            program, number = exercises[e]
            for attempt in range(1 + (s + e) % 3):
                day = 1 + (e * 2 + attempt + s) % 20
                if (s * 7 + e * 3 + attempt) % 17 == 0:
                    result, elapsed = "quit", ""
                else:
                    score = min(100, 45 + (s * 13 + e * 29) % 45 + attempt * 8)
                    result = "%.1f" % (score - (0.4 if program == "dcsolve" and score < 100 else 0))
                    elapsed = "00:%02d:%02d" % (4 + (s + e) % 20, (s * e) % 60)
                f.write("2026-11-%02d %02d:%02d:00,%s,%s,%d,%s,%s,%s\n" % (
                    day, 9 + e % 6, (s * 7) % 60, student, program, number, names[e], elapsed, result))
PY
"$build_dir/bin/course" --report --results="$work/class.csv" --output="$work/class.pdf" >/dev/null
pdftoppm -r 110 -f 1 -l 1 -png -singlefile "$work/class.pdf" "$out/class-report"
echo "wrote $out/class-report.png"
