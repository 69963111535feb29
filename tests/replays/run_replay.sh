#!/usr/bin/env bash
# Plays a recorded touch script back and compares the state hash with the one
# recorded beside it (<name>.hash). A difference means a change broke determinism
# or changed the game's behaviour; re-record with scripts/record-replays.sh when
# the change is meant.
set -u
game="$1"; script="$2"
expected="$(cat "${script%.txt}.hash")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
frames="$(sed -n 's/^# frames: *//p' "$script")"
seed="$(sed -n 's/^# seed: *//p' "$script")"
flags="$(sed -n 's/^# flags: *//p' "$script")"  # e.g. --dev
"$game" --headless --seed "${seed:-1}" --frames "${frames:-600}" $flags --input "$script" --save-dir "$tmp/save" \
  --dump-state "$tmp/state.json" >/dev/null 2>&1 || { echo "run failed"; exit 1; }
got="$(sed -n 's/.*"hash": "\([0-9a-f]*\)".*/\1/p' "$tmp/state.json")"
if [ "$got" != "$expected" ]; then
  echo "replay $(basename "$script"): hash $got, recorded $expected"
  cat "$tmp/state.json"
  exit 1
fi
echo "replay $(basename "$script"): $got"
