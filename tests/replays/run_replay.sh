#!/usr/bin/env bash
# Plays a recorded touch script back (the game reads the script's own header) and
# compares the state hash with the one recorded beside it (<name>.hash). On a
# difference it prints the keys of the state that differ from <name>.state.json and
# the first frame whose hash differs from <name>.frames. A difference means a change
# broke determinism or changed the game's behaviour; re-record with
# scripts/record-replays.sh when the change is meant.
#
# With "drawn" as a third argument the run also takes screenshots (one mid-way, one of
# the last frame), so every frame is drawn for real: the hash must not change with it.
# With "twice" every draw handler runs twice a frame: a draw that changed the game
# would change the hash.
set -u
game="$1"; script="$2"; mode="${3:-}"
base="${script%.txt}"
expected="$(cat "$base.hash")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
extra=()
[ "$mode" = twice ] && extra=(--draw-twice)
if [ "$mode" = drawn ]; then
  frames="$(sed -n 's/^# frames: *//p' "$script")"
  last=$(( ${frames:-600} - 1 ))
  extra=(--screenshot "$(( last / 2 )):$tmp/mid.png" --screenshot "$last:$tmp/last.png")
fi
"$game" --headless --input "$script" --save-dir "$tmp/save" --dump-state "$tmp/state.json" \
  --frame-hashes "$tmp/frames" "${extra[@]}" >"$tmp/out" 2>&1 || { echo "run failed:"; cat "$tmp/out"; exit 1; }
if [ "$mode" = drawn ] && ! { [ -s "$tmp/mid.png" ] && [ -s "$tmp/last.png" ]; }; then
  echo "replay $(basename "$script"): no screenshots written"; exit 1
fi
got="$(sed -n 's/.*"hash": "\([0-9a-f]*\)".*/\1/p' "$tmp/state.json")"
if [ "$got" != "$expected" ]; then
  echo "replay $(basename "$script")${mode:+ ($mode)}: hash $got, recorded $expected"
  python3 - "$tmp/state.json" "$base.state.json" "$tmp/frames" "$base.frames" <<'PY'
import json, sys
got = json.load(open(sys.argv[1]))["state"]
want = json.load(open(sys.argv[2]))
def walk(a, b, path=""):
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            yield from walk(a.get(k, "(none)"), b.get(k, "(none)"), f"{path}.{k}" if path else k)
    elif a != b:
        yield path, b, a
for key, was, now in walk(got, want):
    print(f"  {key}: recorded {json.dumps(was)[:120]}, now {json.dumps(now)[:120]}")
now, rec = (open(p).read().split() for p in sys.argv[3:5])
first = next((i for i, (x, y) in enumerate(zip(now, rec)) if x != y), None)
if first is None and len(now) != len(rec):
    first = min(len(now), len(rec))
print(f"  first frame that differs: {first}" if first is not None else "  every frame's hash matches")
PY
  exit 1
fi
echo "replay $(basename "$script")${mode:+ ($mode)}: $got"
