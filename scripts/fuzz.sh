#!/usr/bin/env bash
# Builds the fuzz targets of Tests/Fuzz (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for a while.
#   scripts/fuzz.sh [SECONDS [TARGET...]]
# SECONDS (default 60) is each target's run; TARGET names (ini_file,
# registry, ...) pick some of them, default all. Targets run in parallel,
# as many at once as there are cores (LW_FUZZ_JOBS to change that).
#
# Each target starts from its checked-in corpus (Tests/Fuzz/Corpus/<name>)
# and the corpus its earlier runs grew (<build>/fuzz-corpus/<name>, kept
# between runs). An input that crashes, hangs, runs out of memory or breaks
# a round trip is kept as <build>/fuzz-findings/<name>-<kind>-<hash>, the log
# as <build>/fuzz-logs/<name>.log, and the script exits 1.
#
# Settings (environment):
#   LW_FUZZ_BUILD       build folder (default build-fuzz in the checkout)
#   LW_FUZZ_JOBS        targets run at once (default: the cores)
#   LW_FUZZ_BUILD_JOBS  compile jobs (default: the cores)
#   LW_FUZZ_MAX_LEN     longest input tried (default 8192)
#   LW_FUZZ_SEED        the fuzzers' random seed (default: a new one each
#                       run); a fixed seed makes a run try the same inputs
#                       in the same order
#   LW_FUZZ_RUNS        inputs each target tries at the most (default: as
#                       many as SECONDS allow); with a fixed seed and a fresh
#                       build folder a run then tries the same inputs on any
#                       machine, as CI does
#   LW_FUZZ_SKIP_BUILD  1: run the targets as they were last built
#   LW_FUZZ_TIMEOUT     seconds one input may take before it counts as a
#                       hang (default 25)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=${LW_FUZZ_BUILD:-"$root/build-fuzz"}
jobs=${LW_FUZZ_JOBS:-$(nproc)}
build_jobs=${LW_FUZZ_BUILD_JOBS:-$(nproc)}
max_len=${LW_FUZZ_MAX_LEN:-8192}
timeout=${LW_FUZZ_TIMEOUT:-25}
seed=${LW_FUZZ_SEED:-}
runs=${LW_FUZZ_RUNS:-}

clang_cxx=$(command -v clang++-14 || command -v clang++ || true)
clang_c=$(command -v clang-14 || command -v clang || true)
if [ -z "$clang_cxx" ] || [ -z "$clang_c" ]; then
  echo "fuzz.sh: clang is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The compiler is chosen when the build folder is made (changing it later
# would make CMake start the folder over).
if [ "${LW_FUZZ_SKIP_BUILD:-0}" = 1 ]; then
  :
elif [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DLW_FUZZ=ON >/dev/null
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLW_FUZZ=ON \
    -DCMAKE_CXX_COMPILER="$clang_cxx" -DCMAKE_C_COMPILER="$clang_c" "${launcher[@]}" >/dev/null
fi
[ "${LW_FUZZ_SKIP_BUILD:-0}" = 1 ] || cmake --build "$build" -j "$build_jobs"

# The dictionary of a target's format, if it has one.
dictionary_of() {
  case "$1" in
    ini_file | registry | delphi_dof) echo ini ;;
    xml | delphi_bdsproj | delphi_dproj | delphi_sdk | dunit_report | nunit_report | subversion_xml) echo xml ;;
    project_file) echo project ;;
    rtf) echo rtf ;;
    assembly_info) echo assembly_info ;;
    delphi_bpg) echo bpg ;;
    msbuild_output) echo msbuild_output ;;
  esac
}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for program in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

mkdir -p "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
# The targets write each input to a file for the reader to open, and the
# writers replace files with a sync to disk: in memory that costs little.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/lwfuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

run_target() {
  local name=$1
  local program="$build/fuzz/fuzz_$name"
  local corpus="$build/fuzz-corpus/$name"
  local seeds="$root/Tests/Fuzz/Corpus/$name"
  local log="$build/fuzz-logs/$name.log"
  local options=(-max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2560 -max_len="$max_len"
    -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$name-")
  [ -n "$seed" ] && options+=(-seed="$seed")
  [ -n "$runs" ] && options+=(-runs="$runs")
  local dict
  dict=$(dictionary_of "$name")
  [ -n "$dict" ] && options+=(-dict="$root/Tests/Fuzz/Dictionaries/$dict.dict")
  mkdir -p "$corpus"
  if [ ! -x "$program" ]; then
    echo "$name: no such fuzz target ($program)" >"$log"
    return 1
  fi
  # New inputs go to the first folder, the build's; the seeds are only read.
  local status=0
  TMPDIR="$scratch" ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$program" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  echo "$status" >"$build/fuzz-logs/$name.status"
}

echo "fuzz.sh: ${#targets[@]} targets, ${seconds}s each, $jobs at once"
for name in "${targets[@]}"; do rm -f "$build/fuzz-logs/$name.status"; done
running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
wait

failed=()
for name in "${targets[@]}"; do
  log="$build/fuzz-logs/$name.log"
  status=$(cat "$build/fuzz-logs/$name.status" 2>/dev/null || echo 1)
  if [ "$status" = 0 ]; then
    units=$(grep -aE '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $name: no finding (${units:-?} inputs)"
  else
    failed+=("$name")
    echo "fuzz $name: FINDING (exit $status), log $log"
    grep -aE 'ERROR: |SUMMARY: |check failed|Test unit written to' "$log" | head -8 | sed 's/^/    /' || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz step: ${#failed[@]} of ${#targets[@]} targets had a finding: ${failed[*]}"
  exit 1
fi
echo "fuzz step: all ${#targets[@]} targets ran without a finding"
