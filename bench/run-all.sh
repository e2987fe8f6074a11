#!/bin/sh
# Runs every benchmark and prints one table. Build first without
# sanitizers, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLW_BUILD_TESTS=OFF
#   cmake --build build-release -j4
#   bench/run-all.sh build-release
# LWBENCH_PAIRS sets the number of alternating pairs of every case.
set -eu
build=${1:-build-release}
bin="$build/bin"
[ -x "$bin/lwrun" ] || { echo "no lwrun in $bin: build first (see the top of this script)" >&2; exit 2; }
first=1
for case in Startup ProcessStart CopyTree TextFindReplace Checksums GetFileSize JpegRotate PdfMerge CreateIso ScriptLoop; do
  if [ $first = 1 ]; then
    "$bin/bench_$case"
    first=0
  else
    "$bin/bench_$case" | tail -n +2
  fi
done
