# Shared by the whole-run benchmarks, sourced first thing.

# Names the program a benchmark runs and checks it is built: `use_program NAME [BIN_FOLDER]`
# (default build/bin) sets root, bin and program, and work, a scratch folder removed on exit.
use_program() {
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  bin=${2:-$root/build/bin}
  program=$bin/$1
  [[ -x $program ]] || { echo "no $program: build first" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# The yardstick and the runner: the trivial program the build makes beside the programs
# (bench/trivial_program, made by the same courseware_program(), so compiled and linked with
# exactly the programs' flags), copied to $work/trivial, and bench/paired_runs built in $work.
build_tools() {
  [[ -x $bin/trivial_program ]] || { echo "no $bin/trivial_program: build first" >&2; exit 1; }
  cp "$bin/trivial_program" "$work/trivial"
  c++ -O2 -std=c++20 -o "$work/paired_runs" "$(dirname "${BASH_SOURCE[0]}")/paired_runs.cpp"
}

# `paired ROUNDS NAME COMMAND ...`: bench/paired_runs; one line a command: name, median ms,
# median ratio to the first command, peak KiB, median minor page faults.
paired() { "$work/paired_runs" "$@"; }

# Peak memory of a command in KiB.
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 || true; }

# A figure beside its goal: `goal_line LABEL VALUE GOAL UNIT` prints "LABEL VALUE UNIT (goal: at
# most GOAL UNIT) ok|MISSED".
goal_line() {
  python3 - "$@" <<'PY'
import sys
label, value, goal, unit = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
mark = "ok" if value <= goal else "MISSED"
print(f"  {label:<52} {value:8.2f} {unit:<18} (goal: at most {goal:g}) {mark}")
PY
}

# The scripts of the runs the benchmarks time, written into $work. The answers are those of the
# circuits drawn with --ticks=4.
write_scripts() {
  local a
  # dcsolve SERIES CIRCUITS ONE (470, 1000, 2200 ohms on 71 V), every answer right.
  { echo "button READY"
    for a in 3670 19.3460 19.3460 19.3460 19.3460 9.0926 19.3460 42.5613 0.1759 0.3742 0.8233 1.3735; do
      printf 'type %s\nkey Enter\n' "$a"
    done
    echo "button READY"; echo "button READY"; } >"$work/dcsolve1.script"
  # dcsolve SERIES CIRCUITS TWO (470, 1000, 2200, 2700 ohms on 71 V), every answer right.
  { echo "button READY"
    for a in 6370 11.1459 11.1459 11.1459 11.1459 11.1459 5.2386 11.1459 24.521 30.094 \
             0.05838 0.12423 0.27330 0.33542 0.79136; do
      printf 'type %s\nkey Enter\n' "$a"
    done
    echo "button READY"; echo "button READY"; } >"$work/dcsolve2.script"
  # The Ohm's law and power drills, every item right.
  { echo "button READY"
    for a in 0.06803 0.10606 1635 0.2 149 15 5 8.75 5.5 0.18974 1136 0.10345 185 22 11.2 280 1542 \
             0.17117 0.10119 1680 0.3405 0.13651 13 0.37063 0.34857; do
      printf 'type %s\nkey Enter\nbutton CONTINUE\n' "$a"
    done
    echo "button READY"; } >"$work/ohms.script"
  { echo "button READY"
    for a in 0.68027 3.71212 8175 6.2 149 135 245 560 88 7.02051 4544 2.17241 185 198 280 560 \
             9252 3.25225 3.44047 10080 32.34767 5.86984 13 19.64335 21.26285; do
      printf 'type %s\nkey Enter\nbutton CONTINUE\n' "$a"
    done
    echo "button READY"; } >"$work/power.script"
  # The troubleshooting exercises: fault 5 named for every circuit; the fuse exercise: F3 for
  # every circuit. Right or wrong, each item is judged and scored the same way.
  { echo "button READY"
    for a in $(seq 20); do printf 'type 5\nbutton READY\nkey Enter\n'; done
    echo "button READY"; } >"$work/troubleshooting.script"
  { echo "button READY"
    for a in $(seq 10); do printf 'button F3\nkey Enter\n'; done
    echo "button READY"; } >"$work/fuse.script"
  # A calculator session over dcsolve's first card: a few sums, then QUIT.
  printf '%s\n' "button READY" "key Esc" "button CALCULATOR" "type 12*3=" "button SQR" \
    "type 7/2=" "button 1/X" "button OFF" "key Esc" "button QUIT" "button READY" >"$work/calculator.script"
  : >"$work/empty.script"
}

# A whole run's time and peak memory set against the start-up of a trivial C++ program measured
# side by side: `against_trivial LABEL GOAL COMMAND` prints both beside their goals (GOAL times the
# trivial program's time; 8 MiB).
against_trivial() {
  local label=$1 goal=$2 command=$3
  build_tools
  paired 100 trivial "$work/trivial" version "$program --version" run "$command" >"$work/paired.txt"
  field() { awk -F'\t' -v n="$1" -v f="$2" '$1 == n { print $f }' "$work/paired.txt"; }
  echo "  trivial program: $(field trivial 2) ms; $(basename "$program") --version: $(field version 3) x trivial; $label: $(field run 2) ms"
  goal_line "$label" "$(field run 3)" "$goal" "x trivial"
  # shellcheck disable=SC2086
  goal_line "$label, peak memory" "$(python3 -c "print($(peak_kib $command) / 1024)")" 8 MiB
}
