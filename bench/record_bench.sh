#!/usr/bin/env bash
# The result block's cost: a headless dcsolve run whose --result is a 1 GiB sparse block, against
# the same run with a small block. Time, peak memory, and the disk the block takes after the run
# (goal: the large block costs about what the small one does, and stays sparse).
# Usage: bench/record_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs /usr/bin/time and python3 (Debian: time, python3).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcsolve "$@"
printf 'button READY\nbutton READY\n' >"$work/script"

measure() {
  local label=$1 size=$2 block=$work/block runs=20 start end peak
  rm -f "$block"
  printf 'the menu' >"$block"
  truncate -s "$size" "$block"
  local run=("$program" --screen=headless "--script=$work/script" "--result=$block" 0,0,0,15)
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "${run[@]}" >/dev/null; done
  end=$(date +%s%N)
  peak=$(/usr/bin/time -f %M "${run[@]}" 2>&1 >/dev/null | tail -1)
  python3 -c 'import sys; l, ns, kib, disk = sys.argv[1:]; print("%-22s %8.2f ms a run   peak %6.1f MiB   block on disk %s KiB" % (l, int(ns) / 20 / 1e6, int(kib) / 1024, disk))' \
    "$label" "$((end - start))" "$peak" "$(du -k "$block" | cut -f1)"
}

measure "small block (100 B):" 100
measure "sparse block (1 GiB):" 1G
