#!/usr/bin/env bash
# A whole dcdrill Ohm's law drill headless: 25 circuits drawn from a fixed tick count, each answer
# typed, judged and scored with its status, the TOTAL card, the completion card and the record.
# Its time and peak memory are set against the start-up of a trivial C++ program measured in the
# same run (goal: within 3 times).
# Usage: bench/dcdrill_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs hyperfine (else a slower shell loop is used) and /usr/bin/time (Debian: hyperfine, time).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcdrill "$@"

# The answers of the Ohm's law drill for --ticks=4, one an item.
answers=(0.06803 0.10606 1635 0.2 149 15 5 8.75 5.5 0.18974 1136 0.10345 185 22 11.2 280 1542
         0.17117 0.10119 1680 0.3405 0.13651 13 0.37063 0.34857)
{
  echo "button READY"
  for answer in "${answers[@]}"; do printf 'type %s\nkey Enter\nbutton CONTINUE\n' "$answer"; done
  echo "button READY"
} >"$work/script"
drill="$program --screen=headless --script=$work/script --ticks=4 --clock=10:00:00 0,0,0,1"

record=$($drill)
[[ $record == *$'\n\r100.0\n\r'* ]] || { echo "the benchmark run did not score 100.0:" >&2; echo "$record" >&2; exit 1; }

against_trivial "whole 25-item drill" 3 "$drill"
