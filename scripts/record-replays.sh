#!/usr/bin/env bash
# Re-records every replay in tests/replays/: beside each script its final state
# (<name>.state.json), that state's hash (<name>.hash) and the hash after every frame
# (<name>.frames), from which a failing replay names the first frame that differs.
# The game reads the script's own header (seed, frames, flags, save).
# Usage: scripts/record-replays.sh [GAME]   (default: build/dev/zorvane, as the tests use)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/dev/zorvane}"
for script in "$root"/tests/replays/*.txt; do
  tmp="$(mktemp -d)"
  base="${script%.txt}"
  SDL_AUDIODRIVER=dummy "$game" --headless --input "$script" --save-dir "$tmp/save" \
    --dump-state "$tmp/state.json" --frame-hashes "$base.frames" >/dev/null
  python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); json.dump(d["state"], open(sys.argv[2], "w"), indent=1, sort_keys=True); open(sys.argv[3], "w").write(d["hash"] + "\n")' \
    "$tmp/state.json" "$base.state.json" "$base.hash"
  echo "$(basename "$script"): $(cat "$base.hash")"
  rm -rf "$tmp"
done
