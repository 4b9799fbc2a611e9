#!/usr/bin/env bash
# Runs every fuzz target for a while. Usage: fuzz/run.sh BUILD_DIR SECONDS
# Each target starts from its seed corpus in fuzz/corpus/ (read only) and keeps what it finds in
# BUILD_DIR/corpus/. A crash, a sanitizer report, a hang or a broken property stops the run, with the
# input that caused it left in BUILD_DIR (crash-*, timeout-*, ...): once the fault is mended, add that
# file to the target's seed corpus, so that the tests replay it from then on.
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
seconds=${2:?seconds per target}
seeds=$(cd "$(dirname "$0")/corpus" && pwd)
for target in FuzzNumbers FuzzInputScript FuzzLevelTable FuzzDateTexts FuzzRemoteRecord; do
  found="$build/corpus/$target"
  log="$build/$target.log"
  mkdir -p "$found"
  if ! (cd "$build" && "./$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
          "$found" "$seeds/$target" >"$log" 2>&1); then
    tail -n 40 "$log"
    echo "fuzz: $target found a fault; the input is in $build"
    exit 1
  fi
  echo "fuzz: $target ran ${seconds}s: $(grep -m1 '^stat::number_of_executed_units' "$log" | cut -d: -f4) inputs, corpus $(ls "$found" | wc -l) + $(ls "$seeds/$target" | wc -l) seeds"
done
