#!/usr/bin/env bash
# Short bounded fuzzing run of the conversions: bash tools/fuzz.sh [SECONDS]
# Builds the fuzz preset (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), runs each fuzzer for SECONDS (default 60) from the
# committed seeds, prints the executions run, and fails on any crash or report.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds="${1:-60}"
fuzzers=(text_to_number_fuzz number_to_text_fuzz)
runtime_package=libclang-rt-14-dev

fuzzer_runtime_present() {
  local probe
  probe="$(mktemp -d)"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
  local status=0
  clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 || status=1
  rm -rf "$probe"
  return "$status"
}

if ! fuzzer_runtime_present; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "== installing the libFuzzer runtime ($runtime_package) =="
    apt-get update -q && apt-get install -y -q "$runtime_package"
  else
    echo "The libFuzzer runtime is missing. Install it with:"
    echo "  sudo apt-get install -y $runtime_package"
    exit 1
  fi
fi

cmake --preset fuzz
# Only the fuzz targets: the rest of the tree is built and tested by the ordinary presets.
cmake --build --preset fuzz -j "$(nproc)" --target "${fuzzers[@]}"

failed=0
for fuzzer in "${fuzzers[@]}"; do
  corpus="build-fuzz/corpus/$fuzzer"
  artifacts="build-fuzz/artifacts/$fuzzer/"
  log="build-fuzz/$fuzzer.log"
  mkdir -p "$corpus" "$artifacts"
  echo "== fuzzing $fuzzer for ${seconds} s =="
  status=0
  "build-fuzz/bin/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$corpus" "convert/fuzz/seeds/$fuzzer" >"$log" 2>&1 || status=$?
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  echo "$fuzzer: ${executions:-0} executions, exit status $status"
  if [ "$status" -ne 0 ]; then
    echo "$fuzzer found a fault; the end of its log ($log):"
    tail -n 40 "$log"
    failed=1
  fi
done
exit "$failed"
