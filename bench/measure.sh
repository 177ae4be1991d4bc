# Shared by the whole-run benchmarks, sourced first thing.

# Names the program a benchmark runs and checks it is built: `use_program NAME [BIN_FOLDER]`
# (default build/bin) sets root, bin and program, and work, a scratch folder removed on exit.
use_program() {
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  bin=${2:-$root/build/bin}
  program=$bin/$1
  [[ -x $program ]] || { echo "no $program: build first" >&2; exit 1; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Mean wall time of a command in milliseconds, over 100 runs.
mean_ms() {
  local command=$1
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 5 --runs 100 --export-json "$work/h.json" "$command" >/dev/null 2>&1
    python3 -c 'import json,sys; print("%.3f" % (json.load(open(sys.argv[1]))["results"][0]["mean"]*1000))' "$work/h.json"
  else
    local runs=100 start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do $command >/dev/null 2>&1; done
    end=$(date +%s%N)
    python3 -c "print('%.3f' % (($end - $start) / $runs / 1e6))"
  fi
}

# Peak memory of a command in KiB.
peak_kib() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }

# A whole run's time and peak memory set against the start-up of a trivial C++ program measured
# here and then, and the program's own loading (--version):
# `against_trivial LABEL GOAL COMMAND` prints the figures with the goal of GOAL times the time.
against_trivial() {
  local label=$1 goal=$2 command=$3 trivial_ms version_ms run_ms trivial_kib run_kib
  printf 'int main() { return 0; }\n' >"$work/trivial.cpp"
  c++ -O2 -o "$work/trivial" "$work/trivial.cpp"
  trivial_ms=$(mean_ms "$work/trivial")
  version_ms=$(mean_ms "$program --version")
  run_ms=$(mean_ms "$command")
  trivial_kib=$(peak_kib "$work/trivial")
  # shellcheck disable=SC2086
  run_kib=$(peak_kib $command)
  python3 - "$trivial_ms" "$run_ms" "$trivial_kib" "$run_kib" "$version_ms" "$(basename "$program")" "$label" "$goal" <<'PY'
import sys
t_ms, r_ms, t_kib, r_kib, v_ms = map(float, sys.argv[1:6])
name, label, goal = sys.argv[6:]
print(f"trivial program start-up: {t_ms:8.3f} ms   peak {t_kib / 1024:6.1f} MiB")
print(f"{name + ' --version:':<26}{v_ms:8.3f} ms   (loading the program and its libraries)")
print(f"{label + ':':<26}{r_ms:8.3f} ms   peak {r_kib / 1024:6.1f} MiB")
print(f"ratio: {r_ms / t_ms:.1f} times the time, {r_kib / t_kib:.1f} times the memory (time goal: within {goal} times)")
PY
}
