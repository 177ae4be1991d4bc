#!/usr/bin/env bash
# A whole dcsolve exercise headless: SERIES CIRCUITS TWO with a fixed circuit, fifteen answers
# typed, READY, grading with its pictures, pauses and tunes (headless: no real time passes), the
# completion card and the record. Its time and peak memory are set against the start-up of a
# trivial C++ program measured in the same run (goal: within 5 times).
# Usage: bench/dcsolve_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs hyperfine (else a slower shell loop is used) and /usr/bin/time (Debian: hyperfine, time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}
program=$bin/dcsolve
[[ -x $program ]] || { echo "no $program: build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'int main() { return 0; }\n' >"$work/trivial.cpp"
c++ -O2 -o "$work/trivial" "$work/trivial.cpp"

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

# shellcheck source=bench/measure.sh
source "$root/bench/measure.sh"

peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

trivial_ms=$(mean_ms "$work/trivial")
version_ms=$(mean_ms "$program --version")
exercise_ms=$(mean_ms "$exercise")
trivial_kib=$(peak_kib "$work/trivial")
# shellcheck disable=SC2086
exercise_kib=$(peak_kib $exercise)

python3 - "$trivial_ms" "$exercise_ms" "$trivial_kib" "$exercise_kib" "$version_ms" <<'PY'
import sys
t_ms, e_ms, t_kib, e_kib, v_ms = map(float, sys.argv[1:])
print(f"trivial program start-up: {t_ms:8.3f} ms   peak {t_kib / 1024:6.1f} MiB")
print(f"dcsolve --version:        {v_ms:8.3f} ms   (loading the program and its libraries)")
print(f"whole dcsolve exercise:   {e_ms:8.3f} ms   peak {e_kib / 1024:6.1f} MiB")
print(f"ratio: {e_ms / t_ms:.1f} times the time, {e_kib / t_kib:.1f} times the memory (time goal: within 5 times)")
PY
