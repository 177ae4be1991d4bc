#!/usr/bin/env bash
# A whole dcsolve exercise headless: SERIES CIRCUITS TWO with a fixed circuit, fifteen answers
# typed, READY, grading with its pictures, pauses and tunes (headless: no real time passes), the
# completion card and the record. Its time (paired medians, bench/paired_runs) and peak memory
# are set against a trivial C++ program linked as the programs are (goal: within 2 times, 8 MiB).
# bench/run_bench.sh has every exercise and every goal in one run.
# Usage: bench/dcsolve_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs a C++ compiler and /usr/bin/time (Debian: g++, time).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcsolve "$@"
write_scripts
exercise="$program --screen=headless --script=$work/dcsolve2.script --ticks=4 --clock=10:00:00 0,0,0,2"

record=$($exercise)
[[ $record == *$'\n\r100.0\n\r'* ]] || { echo "the benchmark run did not grade 100.0:" >&2; echo "$record" >&2; exit 1; }

against_trivial "whole dcsolve exercise" 2 "$exercise"
