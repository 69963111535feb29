#!/usr/bin/env bash
# Builds the save-loader fuzzer with clang and runs it for a bounded time.
#   fuzz/run.sh [seconds=60] [build dir=build/fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZV_FUZZ=ON -DZV_TESTS=OFF -DZV_BENCH=OFF >/dev/null
cmake --build "$build" --target savegame_fuzz
work="$build/fuzz-corpus/savegame"
mkdir -p "$work"
"$build/fuzz/savegame_fuzz" -max_total_time="$seconds" -dict=fuzz/savegame.dict -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$work" fuzz/corpus/savegame
