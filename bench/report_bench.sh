#!/usr/bin/env bash
# The class report's cost: `course --report` over a results.csv of 100 000 lines (40 students,
# every exercise, 60 days), against reading the same file with `wc -l`. Goal: under 1 s and
# under 50 MiB.
# Usage: bench/report_bench.sh [BIN_FOLDER]   (default: build/bin)
# Needs /usr/bin/time and python3 (Debian: time, python3).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program course "$@"

python3 - "$work/results.csv" <<'PY'
import sys
names = ["SERIES CIRCUITS ONE", "SERIES CIRCUITS TWO", "PARALLEL CIRCUITS ONE", "PARALLEL CIRCUITS TWO",
         "COMBINATION CIRCUITS ONE", "COMBINATION CIRCUITS TWO", "SERIES CIRCUITS THREE",
         "COMBINATION CIRCUITS THREE", "SERIES RC CIRCUITS", "SERIES RL CIRCUITS", "SERIES RLC CIRCUITS",
         "PARALLEL RLC CIRCUITS", "PARALLEL RC CIRCUITS", "PARALLEL RL CIRCUITS"]
drills = ["OHMS LAW", "POWER CALCULATIONS", "SERIES TROUBLESHOOTING", "PARALLEL TROUBLESHOOTING",
          "COMBO TROUBLESHOOTING"]
exercises = [("dcsolve", i + 1, n) for i, n in enumerate(names)] + [("dcdrill", i + 1, n) for i, n in enumerate(drills)]
with open(sys.argv[1], "w") as f:
    f.write("date_time,student,program,exercise,exercise_name,elapsed_time,result\n")
    for k in range(100000):
        program, number, name = exercises[(k * 7) % len(exercises)]
        result = "quit" if k % 13 == 0 else "%.1f" % (30 + (k * 37) % 701 / 10)
        f.write("2026-%02d-%02d %02d:%02d:%02d,Student %d,%s,%d,%s,%s,%s\n" % (
            9 + k // 40000, 1 + k % 28, 8 + k % 9, k % 60, k % 59, k % 40, program, number, name,
            "" if result == "quit" else "00:05:12", result))
PY

run_ms() {  # the mean of 5 runs, in milliseconds
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < 5; i++)); do "$@" >/dev/null; done
  end=$(date +%s%N)
  python3 -c "print('%.1f' % (($end - $start) / 5 / 1e6))"
}
report=("$program" --report "--results=$work/results.csv" "--output=$work/report.pdf")
wc_ms=$(run_ms wc -l "$work/results.csv")
report_ms=$(run_ms "${report[@]}")
report_kib=$(peak_kib "${report[@]}")
pages=$(python3 -c 'import re,sys; print(len(re.findall(rb"/Type\s*/Page[^s]", open(sys.argv[1], "rb").read())))' "$work/report.pdf")
printf 'wc -l of the log:          %8.1f ms\n' "$wc_ms"
printf 'class report (%s pages):   %8.1f ms   peak %6.1f MiB   (goal: under 1000 ms and 50 MiB)\n' \
  "$pages" "$report_ms" "$(python3 -c "print($report_kib / 1024)")"
