#!/usr/bin/env bash
# Runs every exercise of every program headless with fixed scripts, seeds and clock, and keeps
# what each run showed: its trace, a text dump and a PNG picture after every step, its record
# and exit code. digests.txt lists a SHA-256 of each file, so that two builds can be compared
# screen for screen (a refactoring or a speed-up must not change a pixel).
#   tools/screen_digests.sh [BUILD_DIR [OUT_DIR]]   (default: build, build/screen-digests)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$here/build}" && pwd)
out=${2:-$build_dir/screen-digests}
bin=$build_dir/bin
for p in dcsolve dcdrill course; do
  [ -x "$bin/$p" ] || { echo "no $bin/$p: build first" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# One run: NAME PROGRAM TICKS ARGS..., the script on standard input. Each "S" line of the script
# becomes a text dump and a picture numbered in order.
run() {
  local name=$1 program=$2 ticks=$3
  shift 3
  local dir=$out/$name n=0 line
  mkdir -p "$dir"
  while IFS= read -r line; do
    if [ "$line" = S ]; then
      n=$((n + 1))
      printf -v step '%02d' "$n"
      echo "text $dir/$step.txt"
      echo "shot $dir/$step.png"
    else
      echo "$line"
    fi
  done > "$dir/script"
  local code=0
  (cd "$dir" && env -i HOME="$dir" XDG_DATA_HOME=/proc/self/cwd/data XDG_STATE_HOME=/proc/self/cwd/state \
    "$bin/$program" --screen=headless --script="$dir/script" --trace="$dir/trace.jsonl" \
    --ticks="$ticks" --clock=10:00:00 "$@" > "$dir/stdout" 2> "$dir/stderr") || code=$?
  echo "$code" > "$dir/exit_code"
  rm "$dir/script"
  # A course menu's own logs carry nothing that differs between runs but the folder's name.
  sed -i "s|$dir|DIR|g" "$dir/stderr" "$dir/stdout" "$dir/trace.jsonl"
}

repeat() {  # COUNT LINE...: the lines COUNT times, each followed by a step
  local count=$1 i
  shift
  for ((i = 0; i < count; i++)); do printf '%s\n' "$@" S; done
}

# dcsolve: the instruction card, a few answers, the ESC options, the calculator, grading.
for ex in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do
  for ticks in 4 23456; do
    {
      echo S; echo "button READY"; echo S
      repeat 6 "type 1234" "key Enter"
      echo "key Esc"; echo S; echo "button CALCULATOR"; echo S
      echo "type 12*3="; echo S; echo "button SQR"; echo S; echo "button OFF"; echo S
      echo "button calculator"; echo S; echo "button OFF"
      echo "clock 10:07:42"; echo "button READY"; echo S; echo "button READY"; echo S
    } | run "dcsolve-$ex-$ticks" dcsolve "$ticks" "0,0,0,$ex"
  done
done

# dcdrill: every exercise answered with the same number until the script runs out.
for ex in 1 2 3 4 5; do
  for ticks in 7 40000; do
    { echo S; echo "button READY"; echo S; repeat 40 "type 5" "key Enter"; } |
      run "dcdrill-$ex-$ticks" dcdrill "$ticks" "0,0,0,$ex"
  done
done
# The help cards of both troubleshooting exercises, the ESC options and the calculator.
for ex in 3 5; do
  {
    echo "button READY"; echo S; echo "button HELP"; echo S; echo "button FIND SHORTS"; echo S
    echo "button PRESS ENTER"; echo S; echo "key Esc"; echo S; echo "key Esc"; echo S
    echo "button FIND OPENS"; echo S; echo "key Enter"; echo S; echo "button LOW VOLTAGE"; echo S
    echo "key Esc"; echo S; echo "button FINISHED"; echo S
    echo "key Esc"; echo S; echo "button CALCULATOR"; echo S; echo "type 7/2="; echo S
    echo "button OFF"; echo S
  } | run "dcdrill-$ex-help" dcdrill 7 "0,0,0,$ex"
done
# The fuse exercise's ESC options and calculator.
{
  echo "button READY"; echo S; echo "key Esc"; echo S; echo "button CALCULATOR"; echo S
  echo "type 3*4="; echo S; echo "button OFF"; echo S; echo "key Esc"; echo S
  echo "button QUIT"; echo S
} | run "dcdrill-4-esc" dcdrill 7 0,0,0,4

# The course menu: a returning student's earlier results read back from the log, the RESULTS
# card, an exercise quit at once, the menu again. The log's lines carry fixed times: the menu
# logs the wall clock's time (not --clock), so the RESULTS card shows only the results from
# before the session.
printf 'button READY\nkey Esc\nbutton QUIT\n' > "$out/child-script"
mkdir -p "$out/course/data/courseware"
cat > "$out/course/data/courseware/results.csv" <<'CSV'
date_time,student,program,exercise,exercise_name,elapsed_time,result
2026-03-02 09:15:00,Ann Smith,dcsolve,2,SERIES CIRCUITS TWO,00:04:12,86.6
2026-03-02 09:20:30,Bob Jones,dcdrill,1,OHMS LAW,00:06:01,92.0
2026-03-02 09:31:07,ann smith,dcdrill,4,PARALLEL TROUBLESHOOTING,,quit
2026-03-03 14:02:59,Ann Smith,dcsolve,2,SERIES CIRCUITS TWO,00:03:40,100.0
not a line of ours
CSV
{
  echo S; echo "button READY"; echo S; echo "type Ann Smith"; echo S
  echo "button RESULTS"; echo S; echo "button MENU"; echo S
  echo "button SERIES CIRCUITS ONE"; echo S; echo "button MENU"; echo S
} | run course course 4 --child-script="$out/child-script"
rm "$out/child-script"
# The logs carry the wall clock's date and time, which the menu does not take from --clock.
for log in "$out"/course/data/courseware/results.*; do
  sed -i -E 's/^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8},/DATE,/; s/"timestamp":"[^"]*"/"timestamp":"DATE"/' "$log"
done

(cd "$out" && find . -type f ! -name digests.txt | LC_ALL=C sort | xargs sha256sum) > "$out/digests.txt"
echo "$(wc -l < "$out/digests.txt") files in $out/digests.txt"
