#!/usr/bin/env bash
# The long soaks under the sanitizer build: every screen from saves at several points of
# the game, whole mining runs and the developer-tool soak, each for FRAMES frames
# (default 72000, twenty minutes of game time); then the real binary, run after run
# with one save folder carried along and saves put in by hand (scripts/soak_binary.py).
#   bash scripts/soak.sh [FRAMES] [CTEST ARGS...]   (-V shows every soak's summary line)
# ZV_SOAK_STUCK=N: frames a screen may stay unchanged before it counts as stuck (30000).
# ZV_BINARY_RUNS=N: runs of the binary soak (100, of 3600 frames each).
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-72000}"
shift || true
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ZV_SOAK_FRAMES="$frames" ctest --preset asan -R 'ScreenSoak|MiningSoak|RandomTouches' --timeout 7200 -j"$(nproc)" "$@"
ASAN_OPTIONS=detect_leaks=1 python3 scripts/soak_binary.py build/asan/zorvane --runs "${ZV_BINARY_RUNS:-100}" \
  --frames 3600 --seed "${ZV_BINARY_SEED:-1}"
