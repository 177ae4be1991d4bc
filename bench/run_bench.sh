#!/usr/bin/env bash
# Every whole-run goal in one run, each figure beside its goal. Times are paired medians of whole
# processes (bench/paired_runs: every round starts each command once, in turns, and each time is
# set against the yardstick of the same round), so that a busy machine weighs on all alike.
#  - every headless exercise run against a trivial C++ program linked as the programs are
#    (goal: 2 times at most) and its peak memory (goal: 8 MiB at most);
#  - the course menu: its start to the first card against dcsolve's (goal: 1.2 times), its first
#    card with a 1 000 000-line results.csv against a 10-line one (1.2 times) and its peak memory
#    when it reads that log (16 MiB), a session of two exercises against the two run alone with
#    --result (1.5 times);
#  - in a window under Xvfb: the first presented frame against a trivial SDL program that opens
#    a window and presents one frame (1.1 times), the course's against dcsolve's (1.2 times), and
#    the wake-ups of a program waiting for input (none).
# Then the browser's figures in the same run (bench/web_bench.sh), where emscripten and Chromium
# are installed (`./courseware.sh web-test` installs them); WEB=0 leaves them out.
# Usage: bench/run_bench.sh [BIN_FOLDER]   (default: build/bin)
#        ROUNDS=N WINDOW_RUNS=N bench/run_bench.sh   (paired rounds, default 100; window runs, 21)
# Needs a C++ compiler, python3, /usr/bin/time, Xvfb and SDL2's headers for the window part
# (Debian: g++, python3, time, xvfb, libsdl2-dev).
set -euo pipefail

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
use_program dcsolve "$@"
rounds=${ROUNDS:-100}
window_runs=${WINDOW_RUNS:-21}
for p in dcdrill course ZUMEX2.BBX; do
  [[ -e $bin/$p ]] || { echo "no $bin/$p: build first" >&2; exit 1; }
done
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
build_tools
write_scripts

# One field of paired_runs' output: `field FILE NAME COLUMN` (2 ms, 3 ratio, 4 peak KiB,
# 5 minor page faults).
field() { awk -F'\t' -v n="$2" -v c="$3" '$1 == n { print $c }' "$1"; }
peak_mib() { python3 -c "print($(peak_kib "$@") / 1024)"; }

fixed="--ticks=4 --clock=10:00:00"
headless() { echo "$bin/$1 --screen=headless --script=$work/$2.script $fixed 0,0,0,$3"; }
runs=(
  "dcsolve exercise 1, answered right|$(headless dcsolve dcsolve1 1)"
  "Ohm's law drill, 25 items right|$(headless dcdrill ohms 1)"
  "power drill, 25 items right|$(headless dcdrill power 2)"
  "series troubleshooting, 20 circuits|$(headless dcdrill troubleshooting 3)"
  "fuse exercise, 10 circuits|$(headless dcdrill fuse 4)"
  "combo troubleshooting, 20 circuits|$(headless dcdrill troubleshooting 5)"
  "calculator session over dcsolve|$(headless dcsolve calculator 1)"
)

echo "== headless runs against a trivial C++ program linked as the programs are ($rounds paired rounds)"
arguments=(trivial "$work/trivial")
for i in "${!runs[@]}"; do arguments+=("run$i" "${runs[$i]#*|}"); done
paired "$rounds" "${arguments[@]}" >"$work/headless.txt"
echo "  trivial program: $(field "$work/headless.txt" trivial 2) ms"
for i in "${!runs[@]}"; do
  label=${runs[$i]%%|*}
  goal_line "$label" "$(field "$work/headless.txt" "run$i" 3)" 2 "x trivial"
done
for i in "${!runs[@]}"; do
  # shellcheck disable=SC2046
  goal_line "${runs[$i]%%|*}, peak memory" "$(peak_mib ${runs[$i]#*|})" 8 MiB
done

echo "== the course menu ($rounds paired rounds; 20 for the large log)"
state=$work/state
mkdir -p "$state" "$work/small/courseware" "$work/large/courseware" "$work/session"
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
header = "date_time,student,program,exercise,exercise_name,elapsed_time,result\n"
names = ["Ann Smith", "Bob Jones", "Cy Young", "Di Lane"]
def write(path, count):
    with open(path, "w") as log:
        log.write(header)
        for i in range(count):
            t = 37 * i
            log.write("2026-%02d-%02d %02d:%02d:%02d,%s,dcsolve,%d,SERIES CIRCUITS ONE,00:04:12,%d.5\n"
                      % (1 + t // 2419200 % 12, 1 + t // 86400 % 28, t // 3600 % 24, t // 60 % 60,
                         t % 60, names[i % 4], 1 + i % 14, i % 100))
write(work + "/small/courseware/results.csv", 10)
write(work + "/large/courseware/results.csv", 1000000)
PY
course_env() { echo "XDG_STATE_HOME=$state XDG_DATA_HOME=$work/$1"; }
first_card() { echo "$(course_env "$1") $bin/course --screen=headless --script=$work/empty.script"; }
paired "$rounds" dcsolve "$bin/dcsolve --screen=headless --script=$work/empty.script 0,0,0,1" \
  course "$(first_card small)" >"$work/start.txt"
goal_line "course to its first card, headless" "$(field "$work/start.txt" course 3)" 1.2 "x dcsolve's"
paired 20 small "$(first_card small)" large "$(first_card large)" >"$work/log.txt"
goal_line "first card, 1 000 000-line log" "$(field "$work/log.txt" large 3)" 1.2 "x 10-line log's"
printf 'button READY\ntype Ann Smith\nbutton RESULTS\nbutton MENU\n' >"$work/read_log.script"
large_read_kib=$(env XDG_STATE_HOME="$state" XDG_DATA_HOME="$work/large" /usr/bin/time -f %M \
  "$bin/course" --screen=headless "--script=$work/read_log.script" 2>&1 >/dev/null | tail -1 || true)
goal_line "peak memory, 1 000 000-line log read" "$(python3 -c "print($large_read_kib / 1024)")" 16 MiB
printf '%s\n' "button READY" "type Ann Smith" "button SERIES CIRCUITS ONE" "button MENU" \
  "button OHMS LAW" "button MENU" "key Esc" "button QUIT" >"$work/session.script"
session="$(course_env session) $bin/course --screen=headless --script=$work/session.script \
  --child-script=$work/dcsolve1.script --child-script=$work/ohms.script $fixed"
: >"$work/block"
alone="$(headless dcsolve dcsolve1 1 | sed "s|0,0,0,1|--result=$work/block 1,32,0,1|") ;
  $(headless dcdrill ohms 1 | sed "s|0,0,0,1|--result=$work/block 1,32,0,1|")"
paired "$rounds" alone "$alone" session "$session" >"$work/session.txt"
goal_line "a session of 2 exercises" "$(field "$work/session.txt" session 3)" 1.5 "x the 2 alone"

# The browser's figures, where the browser build can be made.
web_figures() {
  [[ ${WEB:-1} != 0 ]] && command -v emcc >/dev/null && command -v chromium >/dev/null || return 0
  echo "== the browser build (bench/web_bench.sh)"
  if ! "$(dirname "$0")/web_bench.sh" >"$work/web.txt" 2>"$work/web.err"; then
    cat "$work/web.txt" "$work/web.err" >&2
    exit 1
  fi
  grep -v '^site file' "$work/web.txt"
}

if ! command -v Xvfb >/dev/null; then
  echo "== window mode: skipped (no Xvfb)"
  web_figures
  exit 0
fi
# Xvfb takes a free display number itself and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "== window mode: Xvfb did not start" >&2; exit 1; }
display=:$(head -n1 "$work/display")

# The floor a window program cannot go below: a trivial SDL program that opens a window and
# presents one frame (filled white, straight through the window's own surface without a
# graphics driver, as little work as SDL allows), then stamps the time as the programs do and
# waits to be ended.
cat >"$work/trivial_window.cpp" <<'CPP'
#include <SDL2/SDL.h>
#include <chrono>
#include <cstdio>
int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("trivial", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        934, 700, SDL_WINDOW_RESIZABLE);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  SDL_UpdateWindowSurface(window);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "first frame presented at %lld\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  // Ends as the programs do, so that the X server has no more to clear after it than after them.
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
CPP
# shellcheck disable=SC2046
c++ -O2 -o "$work/trivial_window" "$work/trivial_window.cpp" $(pkg-config --cflags --libs sdl2)

# Starts a program in a window; prints its pid once the first frame is presented, and the
# microseconds from start to that frame.
start_window_run() {
  local err=$1
  shift
  local start stamp
  start=$(date +%s%N)
  DISPLAY=$display SDL_AUDIODRIVER=dummy COURSEWARE_FIRST_FRAME_STAMP=1 "$@" >/dev/null 2>"$err" &
  local pid=$!
  for _ in $(seq 400); do
    stamp=$(sed -n 's/^first frame presented at \([0-9]*\)$/\1/p' "$err")
    [[ -n $stamp ]] && break
    sleep 0.005
  done
  if [[ -z $stamp ]]; then
    kill "$pid" 2>/dev/null || true
    echo "$pid -"
    return
  fi
  echo "$pid $(( (stamp - start) / 1000 ))"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

median_of() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The runs take turns, each round starting with the next program, and each is set against the
# trivial window of its round.
echo "== window mode under Xvfb: the first presented frame ($window_runs rounds)"
names=("trivial SDL window" dcsolve course)
commands=("$work/trivial_window" "$bin/dcsolve 0,0,0,1" "$bin/course")
declare -A times=()
for run in $(seq "$window_runs"); do
  for turn in "${!commands[@]}"; do
    i=$(( (turn + run) % ${#commands[@]} ))
    # A run that shows no frame is reported and tried again, twice at most: on a very busy
    # machine a program has now and then found no display on the freshly started server.
    for _ in 1 2 3; do
      # shellcheck disable=SC2086
      read -r pid us < <(XDG_STATE_HOME=$state XDG_DATA_HOME=$work/small start_window_run "$work/err.$i" ${commands[$i]})
      [[ $us != - ]] && break
      echo "  ${names[$i]}: no frame presented: $(head -c 300 "$work/err.$i")"
      wait "$pid" 2>/dev/null || true
    done
    [[ $us == - ]] && exit 1
    times[$i]="${times[$i]:-} $us"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The X server clears up after a client for a while; the next run should not pay for it.
    sleep 0.3
  done
done
ratios() {  # A B: the per-round ratios of runs A to runs B
  paste <(tr ' ' '\n' <<<"${times[$1]}" | sed '/^$/d') <(tr ' ' '\n' <<<"${times[$2]}" | sed '/^$/d') |
    awk '{ print $1 / $2 }'
}
# shellcheck disable=SC2046
echo "  trivial SDL window: $(median_of ${times[0]}) us to its frame"
# shellcheck disable=SC2046
goal_line "dcsolve's first frame" "$(median_of $(ratios 1 0))" 1.1 "x trivial window"
# shellcheck disable=SC2046
goal_line "course's first frame" "$(median_of $(ratios 2 1))" 1.2 "x dcsolve's"

echo "== window mode under Xvfb: waiting for input"
for program in "dcsolve 0,0,0,1" "dcdrill 0,0,0,1" "course"; do
  # shellcheck disable=SC2086
  read -r pid us < <(XDG_STATE_HOME=$state XDG_DATA_HOME=$work/small start_window_run "$work/err.idle" $bin/$program)
  # The program now waits on its first card (after the title's second of animation): count
  # the times any of its threads woke, and its processor time, over 2 s.
  sleep 2
  wakeups() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
  before=$(wakeups)
  cpu_before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep 2
  after=$(wakeups)
  cpu_after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  goal_line "${program%% *} waiting 2 s: wake-ups" "$((after - before))" 0 "times"
  goal_line "${program%% *} waiting 2 s: processor time" \
    "$(( (cpu_after - cpu_before) * 1000 / $(getconf CLK_TCK) ))" 0 ms
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done

web_figures
