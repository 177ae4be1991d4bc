#!/usr/bin/env bash
# A whole dcdrill Ohm's law drill headless: 25 circuits drawn from a fixed tick count, each answer
# typed, judged and scored with its status, the TOTAL card, the completion card and the record.
# Its time and peak memory are set against the start-up of a trivial C++ program measured in the
# same run (goal: within 3 times).
# Usage: bench/dcdrill_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs hyperfine (else a slower shell loop is used) and /usr/bin/time (Debian: hyperfine, time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}
program=$bin/dcdrill
[[ -x $program ]] || { echo "no $program: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'int main() { return 0; }\n' >"$work/trivial.cpp"
c++ -O2 -o "$work/trivial" "$work/trivial.cpp"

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

# shellcheck source=bench/measure.sh
source "$root/bench/measure.sh"

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

trivial_ms=$(mean_ms "$work/trivial")
version_ms=$(mean_ms "$program --version")
drill_ms=$(mean_ms "$drill")
trivial_kib=$(peak_kib "$work/trivial")
# shellcheck disable=SC2086
drill_kib=$(peak_kib $drill)

python3 - "$trivial_ms" "$drill_ms" "$trivial_kib" "$drill_kib" "$version_ms" <<'PY'
import sys
t_ms, d_ms, t_kib, d_kib, v_ms = map(float, sys.argv[1:])
print(f"trivial program start-up: {t_ms:8.3f} ms   peak {t_kib / 1024:6.1f} MiB")
print(f"dcdrill --version:        {v_ms:8.3f} ms   (loading the program and its libraries)")
print(f"whole 25-item drill:      {d_ms:8.3f} ms   peak {d_kib / 1024:6.1f} MiB")
print(f"ratio: {d_ms / t_ms:.1f} times the time, {d_kib / t_kib:.1f} times the memory (time goal: within 3 times)")
PY
