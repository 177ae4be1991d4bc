#!/usr/bin/env bash
# A whole dcdrill Ohm's law drill headless: 25 circuits drawn from a fixed tick count, each answer
# typed, judged and scored with its status, the TOTAL card, the completion card and the record.
# Its time (paired medians, bench/paired_runs) and peak memory are set against a trivial C++
# program linked as the programs are (goal: within 2 times, 8 MiB). bench/run_bench.sh has every
# exercise and every goal in one run.
# Usage: bench/dcdrill_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs a C++ compiler and /usr/bin/time (Debian: g++, time).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcdrill "$@"
write_scripts
drill="$program --screen=headless --script=$work/ohms.script --ticks=4 --clock=10:00:00 0,0,0,1"

record=$($drill)
[[ $record == *$'\n\r100.0\n\r'* ]] || { echo "the benchmark run did not score 100.0:" >&2; echo "$record" >&2; exit 1; }

against_trivial "whole 25-item drill" 2 "$drill"
