# Shared by the whole-run benchmarks: sourced after `work` names a scratch folder.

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
