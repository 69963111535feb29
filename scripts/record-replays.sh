#!/usr/bin/env bash
# Re-records the expected state hash of every replay in tests/replays/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/zorvane}"
for script in "$root"/tests/replays/*.txt; do
  tmp="$(mktemp -d)"
  frames="$(sed -n 's/^# frames: *//p' "$script")"
  seed="$(sed -n 's/^# seed: *//p' "$script")"
  flags="$(sed -n 's/^# flags: *//p' "$script")"  # e.g. --dev
  save="$(sed -n 's/^# save: *//p' "$script")"  # a save file the game finds on start
  mkdir -p "$tmp/save"
  [ -z "$save" ] || cp "$(dirname "$script")/$save" "$tmp/save/savedgame1.save"
  "$game" --headless --seed "${seed:-1}" --frames "${frames:-600}" $flags --input "$script" --save-dir "$tmp/save" \
    --dump-state "$tmp/state.json" >/dev/null
  sed -n 's/.*"hash": "\([0-9a-f]*\)".*/\1/p' "$tmp/state.json" > "${script%.txt}.hash"
  echo "$(basename "$script"): $(cat "${script%.txt}.hash")"
  rm -rf "$tmp"
done
