#!/usr/bin/env bash
# What the screen description costs a headless run: a whole dcsolve exercise (SERIES CIRCUITS
# TWO, fifteen answers typed, graded) and an Ohm's law drill, each traced to /dev/null without
# and with --describe, which describes the screen at every wait as the browser's page gets it.
# Goal: the description adds at most 10 % to the run. With a second folder of programs built
# without the description (the main branch before it), their untraced runs are set beside ours,
# which shows what keeping the screen's notes costs every run.
# Usage: bench/describe_bench.sh [BIN_FOLDER [BASELINE_BIN_FOLDER]]   (default: build/bin)
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcsolve "${1:-}"
baseline=${2:-}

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

# Instructions a run executes (valgrind's callgrind), which a loaded machine does not change;
# empty without valgrind.
instructions() {
  command -v valgrind >/dev/null || return 0
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" >/dev/null 2>"$work/cg.err" || true
  awk '/Collected/ {print $NF}' "$work/cg.err"
}

measure() {  # LABEL FOLDER PROGRAM SCRIPT EXERCISE
  local label=$1 folder=$2 name=$3 script=$4 exercise=$5
  local run="$folder/$name --screen=headless --script=$work/$script --ticks=4 --clock=10:00:00"
  local plain traced described
  plain=$(mean_ms "$run 0,0,0,$exercise")
  traced=$(mean_ms "$run --trace=/dev/null 0,0,0,$exercise")
  described=$(mean_ms "$run --trace=/dev/null --describe 0,0,0,$exercise")
  python3 - "$label" "$plain" "$traced" "$described" <<'PY'
import sys
label, plain, traced, described = sys.argv[1], *map(float, sys.argv[2:])
extra = (described - traced) / traced * 100
print(f"{label}: {plain:.2f} ms untraced, {traced:.2f} ms traced, {described:.2f} ms traced and described"
      f" (+{extra:.1f} %, goal at most 10 %)")
PY
  local traced_ir described_ir
  traced_ir=$(instructions $run --trace=/dev/null "0,0,0,$exercise")
  described_ir=$(instructions $run --trace=/dev/null --describe "0,0,0,$exercise")
  if [[ -n $traced_ir ]]; then
    python3 -c "import sys; t,d=map(int,sys.argv[1:]); print(f'  instructions: {t:,} traced, {d:,} described (+{(d-t)/t*100:.1f} %)')" \
      "$traced_ir" "$described_ir"
  fi
  "$folder/$name" --screen=headless --script="$work/$script" --ticks=4 --clock=10:00:00 \
    --trace="$work/t.jsonl" --describe "0,0,0,$exercise" >/dev/null || true
  echo "  $(grep -c '"op":"describe"' "$work/t.jsonl") descriptions, $(grep '"op":"describe"' "$work/t.jsonl" | wc -c) bytes"
}

measure "dcsolve SERIES CIRCUITS TWO" "$bin" dcsolve solve.script 2
measure "dcdrill OHMS LAW" "$bin" dcdrill drill.script 1
if [[ -n $baseline ]]; then
  for pair in "dcsolve solve.script 2" "dcdrill drill.script 1"; do
    read -r name script exercise <<<"$pair"
    run="--screen=headless --script=$work/$script --ticks=4 --clock=10:00:00 0,0,0,$exercise"
    before=$(mean_ms "$baseline/$name $run")
    after=$(mean_ms "$bin/$name $run")
    python3 -c "import sys; b,a=map(float,sys.argv[1:]); print(f'$name untraced, without the notes {b:.2f} ms, with them {a:.2f} ms ({(a-b)/b*100:+.1f} %)')" "$before" "$after"
    before=$(instructions "$baseline/$name" $run)
    after=$(instructions "$bin/$name" $run)
    if [[ -n $before ]]; then
      python3 -c "import sys; b,a=map(int,sys.argv[1:]); print(f'  instructions: {b:,} without the notes, {a:,} with them ({(a-b)/b*100:+.1f} %)')" "$before" "$after"
    fi
  done
fi
