#!/usr/bin/env bash
# Plays a recorded touch script back and compares the state hash with the one
# recorded beside it (<name>.hash). A difference means a change broke determinism
# or changed the game's behaviour; re-record with scripts/record-replays.sh when
# the change is meant.
#
# With "drawn" as a third argument the run also takes screenshots (one mid-way, one of
# the last frame), so every frame is drawn for real: the hash must not change with it.
# With "twice" every draw handler runs twice a frame: a draw that changed the game
# would change the hash.
set -u
game="$1"; script="$2"; mode="${3:-}"
expected="$(cat "${script%.txt}.hash")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
frames="$(sed -n 's/^# frames: *//p' "$script")"
seed="$(sed -n 's/^# seed: *//p' "$script")"
flags="$(sed -n 's/^# flags: *//p' "$script")"  # e.g. --dev
save="$(sed -n 's/^# save: *//p' "$script")"  # a save file the game finds on start, beside the script
mkdir -p "$tmp/save"
if [ -n "$save" ]; then
  cp "$(dirname "$script")/$save" "$tmp/save/savedgame1.save" || { echo "replay $(basename "$script"): no save $save"; exit 1; }
fi
shots=()
[ "$mode" = twice ] && shots=(--draw-twice)
if [ "$mode" = drawn ]; then
  last=$(( ${frames:-600} - 1 ))
  shots=(--screenshot "$(( last / 2 )):$tmp/mid.png" --screenshot "$last:$tmp/last.png")
fi
"$game" --headless --seed "${seed:-1}" --frames "${frames:-600}" $flags --input "$script" --save-dir "$tmp/save" \
  --dump-state "$tmp/state.json" "${shots[@]}" >/dev/null 2>&1 || { echo "run failed"; exit 1; }
if [ "$mode" = drawn ] && ! { [ -s "$tmp/mid.png" ] && [ -s "$tmp/last.png" ]; }; then
  echo "replay $(basename "$script"): no screenshots written"; exit 1
fi
got="$(sed -n 's/.*"hash": "\([0-9a-f]*\)".*/\1/p' "$tmp/state.json")"
if [ "$got" != "$expected" ]; then
  echo "replay $(basename "$script"): hash $got, recorded $expected"
  cat "$tmp/state.json"
  exit 1
fi
echo "replay $(basename "$script")${mode:+ ($mode)}: $got"
