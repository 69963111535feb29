#!/usr/bin/env bash
# Builds the save fuzzers with clang and runs each for a bounded time: the loader alone,
# then the loader with a few hundred frames of play on whatever it takes.
#   fuzz/run.sh [seconds for each=30] [build dir=build/fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=${2:-build/fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZV_FUZZ=ON -DZV_TESTS=OFF -DZV_BENCH=OFF >/dev/null
cmake --build "$build" --target savegame_fuzz savegame_play_fuzz
for target in savegame_fuzz savegame_play_fuzz; do
  work="$build/fuzz-corpus/$target"
  mkdir -p "$work"
  "$build/fuzz/$target" -max_total_time="$seconds" -dict=fuzz/savegame.dict -max_len=65536 \
    -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 "$work" fuzz/corpus/savegame
done
