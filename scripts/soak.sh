#!/usr/bin/env bash
# The long soaks under the sanitizer build: every screen, whole mining runs and the
# fight soak, each for FRAMES frames (default 72000, twenty minutes of game time).
#   bash scripts/soak.sh [FRAMES] [CTEST ARGS...]   (-V shows every soak's summary line)
# ZV_SOAK_STUCK=N: frames a screen may stay unchanged before it counts as stuck (30000).
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-72000}"
shift || true
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ZV_SOAK_FRAMES="$frames" ctest --preset asan -R 'ScreenSoak|MiningSoak|RandomTouches' --timeout 7200 -j"$(nproc)" "$@"
