#!/usr/bin/env bash
# Whole-run figures of dcsolve and dcdrill:
#  - a headless run (title, instruction card, READY, completion card, record) against the start-up
#    of a trivial C++ program measured in the same run (goal: at most 5 times as long);
#  - the window mode's time from starting the program to its first presented frame, under Xvfb,
#    against a trivial SDL program that opens a window and presents one frame (goal: under
#    50 ms);
#  - CPU used while the window waits on the instruction card (goal: none);
#  - peak memory of a headless run (goal: under 16 MiB).
# Usage: bench/run_bench.sh [BIN_FOLDER]   (default: build/bin)
#        WINDOW_RUNS=N bench/run_bench.sh     (window runs of each program, default 21)
# Needs hyperfine (else a slower shell loop is used), Xvfb and /usr/bin/time (Debian: hyperfine,
# xvfb, time).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bin}
window_runs=${WINDOW_RUNS:-21}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

for program in dcsolve dcdrill; do
  [[ -x $bin/$program ]] || { echo "no $bin/$program: build first" >&2; exit 1; }
done

printf 'int main() { return 0; }\n' >"$work/trivial.cpp"
c++ -O2 -o "$work/trivial" "$work/trivial.cpp"
printf 'button READY\nbutton READY\n' >"$work/script"
# What the programs avoid: the same trivial program linked with SDL2 (not called) shows what
# loading the window library and its dependencies costs. The programs load it (as the module
# courseware_window) only when a window is asked for, so headless runs do not pay it.
printf '#include <SDL2/SDL.h>\nint main(int argc, char**) { return argc > 99 ? SDL_Init(0) : 0; }\n' \
  >"$work/trivial_sdl.cpp"
have_sdl=no
if c++ -O2 -o "$work/trivial_sdl" "$work/trivial_sdl.cpp" $(pkg-config --cflags --libs sdl2 2>/dev/null) 2>/dev/null; then
  have_sdl=yes
fi

# Exercise numbers that work no exercise: the run is the frame's own (title, instruction card,
# READY, completion card, record). bench/dcsolve_bench.sh times a whole exercise.
no_exercise() { if [[ $1 == dcsolve ]]; then echo 15; else echo 6; fi; }
headless() { echo "$bin/$1 --screen=headless --script=$work/script 0,0,0,$(no_exercise "$1")"; }

# shellcheck source=bench/measure.sh
source "$root/bench/measure.sh"

echo "== headless whole run (mean of 100 runs)"
trivial_ms=$(mean_ms "$work/trivial")
printf '  %-28s %8s ms\n' "trivial C++ program" "$trivial_ms"
if [[ $have_sdl == yes ]]; then
  printf '  %-28s %8s ms\n' "trivial, linked with SDL2" "$(mean_ms "$work/trivial_sdl")"
fi
printf '  %-28s %8s ms\n' "dcsolve --version" "$(mean_ms "$bin/dcsolve --version")"
for program in dcsolve dcdrill; do
  ms=$(mean_ms "$(headless "$program")")
  ratio=$(python3 -c "print('%.1f' % ($ms / $trivial_ms))")
  printf '  %-28s %8s ms   %s x trivial (goal: 5 x at most)\n' "$program" "$ms" "$ratio"
done

echo "== peak memory of a headless run"
for program in dcsolve dcdrill; do
  # shellcheck disable=SC2046
  /usr/bin/time -v $(headless "$program") >/dev/null 2>"$work/time.txt"
  kib=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/time.txt")
  printf '  %-28s %8s KiB = %s MiB (goal: under 16 MiB)\n' "$program" "$kib" \
    "$(python3 -c "print('%.1f' % ($kib / 1024))")"
done
/usr/bin/time -v "$work/trivial" 2>"$work/time.txt"
printf '  %-28s %8s KiB\n' "trivial C++ program" \
  "$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/time.txt")"

if ! command -v Xvfb >/dev/null; then
  echo "== window mode: skipped (no Xvfb)"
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
have_trivial_window=no
# shellcheck disable=SC2046
if c++ -O2 -o "$work/trivial_window" "$work/trivial_window.cpp" $(pkg-config --cflags --libs sdl2 2>/dev/null) 2>/dev/null; then
  have_trivial_window=yes
fi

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

median_ms() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }

# The runs take turns, each round starting with the next program, so that a busy machine and
# the program run just before weigh on all of them alike.
echo "== window mode under Xvfb: first presented frame (median of $window_runs runs each)"
names=()
commands=()
if [[ $have_trivial_window == yes ]]; then
  names+=("trivial SDL window"); commands+=("$work/trivial_window")
fi
names+=("dcsolve" "dcdrill"); commands+=("$bin/dcsolve 0,0,0,1" "$bin/dcdrill 0,0,0,1")
declare -A times=()
for run in $(seq "$window_runs"); do
  for turn in "${!commands[@]}"; do
    i=$(( (turn + run) % ${#commands[@]} ))
    # A run that shows no frame is reported and tried again, twice at most: on a very busy
    # machine a program has now and then found no display on the freshly started server.
    for _ in 1 2 3; do
      # shellcheck disable=SC2086
      read -r pid us < <(start_window_run "$work/err.$i" ${commands[$i]})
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
for i in "${!commands[@]}"; do
  # shellcheck disable=SC2086
  median=$(median_ms ${times[$i]})
  goal=""
  [[ ${names[$i]} == dc* ]] && goal="  (goal: under 50 ms)"
  printf '  %-28s %8s ms%s\n' "${names[$i]}" "$median" "$goal"
done

echo "== window mode under Xvfb: CPU while waiting"
for program in dcsolve dcdrill; do
  read -r pid us < <(start_window_run "$work/err.idle" "$bin/$program" 0,0,0,1)
  # The program now waits on the instruction card (after the title's second of animation):
  # watch its CPU for 2 s.
  sleep 2
  before=$(cpu_ticks "$pid")
  sleep 2
  after=$(cpu_ticks "$pid")
  hz=$(getconf CLK_TCK)
  printf '  %-28s %8s ms of CPU in 2 s of waiting (goal: none)\n' "$program idle" \
    "$(( (after - before) * 1000 / hz ))"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
