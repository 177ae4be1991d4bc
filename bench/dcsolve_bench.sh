#!/usr/bin/env bash
# A whole dcsolve exercise headless: SERIES CIRCUITS TWO with a fixed circuit, fifteen answers
# typed, READY, grading with its pictures, pauses and tunes (headless: no real time passes), the
# completion card and the record. Its time and peak memory are set against the start-up of a
# trivial C++ program measured in the same run (goal: within 5 times).
# Usage: bench/dcsolve_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs hyperfine (else a slower shell loop is used) and /usr/bin/time (Debian: hyperfine, time).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcsolve "$@"

# The answers of SERIES CIRCUITS TWO for --ticks=4 (470, 1000, 2200, 2700 ohms on 71 V).
answers=(6370 11.1459 11.1459 11.1459 11.1459 11.1459 5.2386 11.1459 24.521 30.094
         0.05838 0.12423 0.27330 0.33542 0.79136)
{
  echo "button READY"
  for answer in "${answers[@]}"; do printf 'type %s\nkey Enter\n' "$answer"; done
  echo "button READY"
  echo "button READY"
} >"$work/script"
exercise="$program --screen=headless --script=$work/script --ticks=4 --clock=10:00:00 0,0,0,2"

record=$($exercise)
[[ $record == *$'\n\r100.0\n\r'* ]] || { echo "the benchmark run did not grade 100.0:" >&2; echo "$record" >&2; exit 1; }

against_trivial "whole dcsolve exercise" 5 "$exercise"
