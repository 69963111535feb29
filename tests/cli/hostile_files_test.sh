#!/usr/bin/env bash
# Runs of the game against a hostile machine: a file-size limit, outside paths full of
# control bytes, a script near the size limit.
set -u
game="$1"; here="$(dirname "$0")"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

# Continue on the title hologram enters Idle, which saves.
mkdir -p "$tmp/fsize"
cp "$here/../replays/fixtures/continued_game.json" "$tmp/fsize/savedgame1.save"
printf '10 down 540 1200\n11 up\n' >"$tmp/continue.txt"
(ulimit -f 4; "$game" --headless --frames 60 --input "$tmp/continue.txt" --save-dir "$tmp/fsize") >"$tmp/out" 2>&1; rc=$?
check "a file-size limit fails the save, not the game, and the old save stays" \
  '[ $rc -eq 0 ] && grep -q "File too large" "$tmp/out" && grep -q "the game could not be saved" "$tmp/out" && cmp -s "$tmp/fsize/savedgame1.save" "$here/../replays/fixtures/continued_game.json"'

# An outside path is quoted short and escaped in every message: a terminal title escape,
# then 100 000 bytes.
bad="$tmp/$(printf '\033]0;pwned\007')$(head -c 100000 /dev/zero | tr '\0' x)"
short_and_escaped() { ! grep -q "$(printf '\033')" "$tmp/out" && [ "$(wc -L <"$tmp/out")" -lt 400 ]; }
for case in "--dump-state|could not write the state dump" "--screenshot 1:|could not write screenshot" \
            "--save-dir|storage: cannot create"; do
  opt="${case%%|*}"; says="${case#*|}"
  if [ "$opt" = "--screenshot 1:" ]; then args=(--screenshot "1:$bad"); else args=("$opt" "$bad"); fi
  [ "$opt" = --save-dir ] || args+=(--save-dir "$tmp/paths")
  "$game" --headless --frames 3 "${args[@]}" >"$tmp/out" 2>&1
  check "$opt with a hostile path: the message is short and escaped" \
    'grep -q "$says \"$tmp/\\\\x1b]0;pwned\\\\x07x*\"\.\.\. (1000[0-9]* bytes)" "$tmp/out" && short_and_escaped'
done

exit $fail
