#!/usr/bin/env bash
# What the screen description costs a headless run: a whole dcsolve exercise (SERIES CIRCUITS
# TWO, fifteen answers typed key by key, graded) and an Ohm's law drill, each traced to /dev/null
# without and with --describe, which describes the screen at every wait as the browser's page
# gets it. Goal: the description adds at most 10 % to the run. The runs go side by side
# (bench/paired_runs), a thousand pairs, as a hundred drift by a point from one run of the bench to
# the next; and with valgrind the instructions each run executes are counted too,
# which a busy machine does not change. The pages each run writes for the first time (its minor
# page faults) are shown beside its time: on a virtual machine each costs some microseconds. With a second folder of programs built without the
# description (the main branch before it), their untraced runs are set beside ours: what keeping
# the screen's notes costs every run.
# Usage: bench/describe_bench.sh [BIN_FOLDER [BASELINE_BIN_FOLDER]]   (default: build/bin)
# Needs a C++ compiler (Debian: g++); valgrind for the instruction counts.
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcsolve "${1:-}"
baseline=${2:-}
build_tools

answers=(6370 11.1459 11.1459 11.1459 11.1459 11.1459 5.2386 11.1459 24.521 30.094
         0.05838 0.12423 0.27330 0.33542 0.79136)
{
  echo "button READY"
  for answer in "${answers[@]}"; do printf 'type %s\nkey Enter\n' "$answer"; done
  echo "button READY"
  echo "button READY"
} >"$work/solve.script"
{
  echo "button READY"
  for _ in $(seq 25); do printf 'type 5\nkey Enter\nbutton CONTINUE\n'; done
  echo "button READY"
} >"$work/drill.script"

# Instructions a run executes (valgrind's callgrind); empty without valgrind. With
# within=FUNCTION set, only those inside that function (and what it calls) are counted.
instructions() {
  command -v valgrind >/dev/null || return 0
  local only=()
  [[ -n ${within:-} ]] && only=(--toggle-collect="$within")
  valgrind --tool=callgrind "${only[@]}" --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>"$work/cg.err" || true
  awk '/Collected/ {print $NF}' "$work/cg.err"
}

percent() { python3 -c "import sys; a,b=map(float,sys.argv[1:]); print(f'{(b-a)/a*100:.1f}')" "$1" "$2"; }

measure() {  # LABEL PROGRAM SCRIPT EXERCISE
  local label=$1 name=$2 script=$3 exercise=$4
  local run="$bin/$name --screen=headless --script=$work/$script --ticks=4 --clock=10:00:00"
  echo "$label:"
  paired 1000 traced "$run --trace=/dev/null 0,0,0,$exercise" \
    described "$run --trace=/dev/null --describe 0,0,0,$exercise" >"$work/paired"
  local ratio
  ratio=$(awk -F'\t' '$1 == "described" {print ($3 - 1) * 100}' "$work/paired")
  awk -F'\t' '{printf "  %-10s %8.2f ms  %5d pages first written\n", $1, $2, $5}' "$work/paired"
  goal_line "time the description adds" "$ratio" 10 "%"
  local traced described
  traced=$(instructions $run --trace=/dev/null "0,0,0,$exercise")
  described=$(instructions $run --trace=/dev/null --describe "0,0,0,$exercise")
  if [[ -n $traced ]]; then
    goal_line "instructions the description adds" "$(percent "$traced" "$described")" 10 "%"
    # Where they go: making the descriptions (at each wait), and the rest, the notes kept while
    # the cards are drawn and the description's lines written.
    local making
    making=$(within='platform::RunDescription::json*' instructions $run --trace=/dev/null --describe "0,0,0,$exercise")
    python3 -c "import sys; t,d,m=map(int,sys.argv[1:]); print(f'  of which making the descriptions {m:,}, keeping the notes and writing {d-t-m:,} (of {t:,} a run)')" \
      "$traced" "$described" "$making"
  fi
  "$bin/$name" --screen=headless --script="$work/$script" --ticks=4 --clock=10:00:00 \
    --trace="$work/t.jsonl" --describe "0,0,0,$exercise" >/dev/null || true
  echo "  $(grep -c '"op":"describe"' "$work/t.jsonl") descriptions, $(grep '"op":"describe"' "$work/t.jsonl" | wc -c) bytes"
}

measure "dcsolve SERIES CIRCUITS TWO" dcsolve solve.script 2
measure "dcdrill OHMS LAW" dcdrill drill.script 1
if [[ -n $baseline ]]; then
  for pair in "dcsolve solve.script 2" "dcdrill drill.script 1"; do
    read -r name script exercise <<<"$pair"
    run="--screen=headless --script=$work/$script --ticks=4 --clock=10:00:00 0,0,0,$exercise"
    before=$(instructions "$baseline/$name" $run)
    after=$(instructions "$bin/$name" $run)
    [[ -n $before ]] && goal_line "$name: instructions the notes add, untraced" "$(percent "$before" "$after")" 10 "%"
  done
fi
