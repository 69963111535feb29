#!/usr/bin/env bash
# The command line end to end: exit codes, messages, screenshots, state dumps.
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

"$game" --bogus >"$tmp/out" 2>&1; rc=$?
check "unknown flag exits 2 with the usage" '[ $rc -eq 2 ] && grep -q "unknown option: \"--bogus\"" "$tmp/out" && grep -q usage: "$tmp/out"'

printf '10 down 1 2\n11 wiggle\n' >"$tmp/bad.txt"
"$game" --headless --input "$tmp/bad.txt" --dump-state "$tmp/never.json" >"$tmp/out" 2>&1; rc=$?
check "malformed script names its line and stops before frame 0" '[ $rc -eq 2 ] && grep -q "line 2" "$tmp/out" && [ ! -e "$tmp/never.json" ]'

# A script that starts from a save: only into a folder given for it, never over another save.
printf '# save: start.save\n# frames: 5\n' >"$tmp/saved.txt"
printf 'the fixture' >"$tmp/start.save"
"$game" --headless --input "$tmp/saved.txt" >"$tmp/out" 2>&1; rc=$?
check "a script's save needs --save-dir" '[ $rc -eq 2 ] && grep -q "starts from the save start.save: give --save-dir" "$tmp/out"'
mkdir -p "$tmp/own" && printf 'mine' >"$tmp/own/savedgame1.save"
"$game" --headless --input "$tmp/saved.txt" --save-dir "$tmp/own" >"$tmp/out" 2>&1; rc=$?
check "a script's save never replaces another" '[ $rc -eq 2 ] && grep -q "holds another one" "$tmp/out" && [ "$(cat "$tmp/own/savedgame1.save")" = mine ]'

ZORVANE_ASSETS="$tmp/no-such-assets" "$game" --headless --frames 1 >"$tmp/out" 2>&1; rc=$?
check "missing asset folder exits 1 naming it" '[ $rc -eq 1 ] && grep -q "$tmp/no-such-assets" "$tmp/out"'

"$game" --headless --frames 120 --seed 3 --save-dir "$tmp/save" --screenshot "60:$tmp/a.png" --dump-state "$tmp/s.json" >"$tmp/out" 2>&1; rc=$?
check "headless run writes its screenshot and state" '[ $rc -eq 0 ] && [ -s "$tmp/a.png" ] && [ -s "$tmp/s.json" ]'
check "the screenshot is 1080x1920" '[ "$(od -An -j16 -N8 -tx1 "$tmp/a.png" | tr -d " \n")" = "0000043800000780" ]'
check "the dump names frame, room and a hash" 'grep -q "\"frame\": 120" "$tmp/s.json" && grep -q "\"room\": \"rm_game\"" "$tmp/s.json" && grep -q "\"hash\"" "$tmp/s.json"'

"$game" --headless --frames 120 --seed 3 --save-dir "$tmp/save2" --dump-state "$tmp/s2.json" >/dev/null 2>&1
check "the same seed gives the same state" '[ "$(grep "\"hash\"" "$tmp/s.json")" = "$(grep "\"hash\"" "$tmp/s2.json")" ]'

"$game" --headless --frames 10 --save-dir "$tmp/D" --dump-state "$tmp/new.json" >/dev/null 2>&1
check "a new game: main menu, 200 coins and scrap, 18 bounties then 4 to 6 mining, no save yet" \
  'python3 - "$tmp/new.json" <<PY && [ -z "$(ls -A "$tmp/D")" ]
import json, sys
s = json.load(open(sys.argv[1]))["state"]
m = s["star_map"]["LIST_Overworld"]
mining = [b for b in m if b != -1 and b["mine"] == 1]
assert s["Gamestate"] == 10 and s["Coin"] == 200 and s["Scrap"] == 200, s
assert len(m) - len(mining) == 18 and 4 <= len(mining) <= 6 and all(b["mine"] == 0 for b in m[:18]), m
PY'

printf '{"Coin":1234,"Scrap":55,"Milestone":3}\0' >"$tmp/D/savedgame1.save"
"$game" --headless --frames 10 --save-dir "$tmp/D" --dump-state "$tmp/loaded.json" >/dev/null 2>&1
check "a saved game continues with its values" \
  'grep -q "\"Coin\": 1234" "$tmp/loaded.json" && grep -q "\"Scrap\": 55" "$tmp/loaded.json" && grep -q "\"Milestone\": 3" "$tmp/loaded.json"'

# A landscape desktop window computes its screen as for the portrait shape that fits in it.
for case in "720x1280 1080.0 1920.0" "1080x2400 1080.0 2400.0" "1200x1920 1200.0 1920.0" "1536x2048 1440.0 1920.0" "1920x1080 1080.0 1920.0" "2560x1080 1080.0 1920.0"; do
  read -r size w h <<<"$case"
  "$game" --headless --frames 2 --window "$size" --save-dir "$tmp/w$size" --dump-state "$tmp/w$size.json" >/dev/null 2>&1
  check "screen size for $size" 'grep -q "\"ScreenW\": $w" "$tmp/w$size.json" && grep -q "\"ScreenH\": $h" "$tmp/w$size.json"'
done
# Window sizes that would make a logical screen past the renderer's limits are refused up front.
for size in "--window 100x1600" "--headless --window 16384x1" "--headless --window 1x960"; do
  "$game" $size --frames 2 --save-dir "$tmp/ws" >"$tmp/out" 2>&1; rc=$?
  check "$size is refused with the accepted range" '[ $rc -eq 2 ] && grep -q "accepted range: each side 1 to 16384 pixels, width over height from 9:32 to 32:9" "$tmp/out"'
done

# Failures are reported, never logged as success.
mkdir -p "$tmp/ro"; chmod 555 "$tmp/ro"
ro="$tmp/ro/a.png"; [ -w "$tmp/ro" ] && ro=/proc/zorvane-shot.png  # root writes anywhere; /proc takes no files
for target in /dev/full "$tmp/missing/a.png" "$ro"; do
  "$game" --headless --frames 3 --save-dir "$tmp/sf" --screenshot "1:$target" >"$tmp/out" 2>&1; rc=$?
  check "a screenshot that cannot be written to $target exits 1 and says so" '[ $rc -eq 1 ] && grep -q "could not write screenshot \"$target\"" "$tmp/out" && ! grep -q "screenshot of frame" "$tmp/out"'
done
chmod 755 "$tmp/ro"
"$game" --headless --frames 3 --save-dir "$tmp/sf" --dump-state /dev/full >"$tmp/out" 2>&1; rc=$?
check "a state dump to a full disk exits 1" '[ $rc -eq 1 ] && grep -q "could not write the state dump" "$tmp/out"'
printf '3 quit\n' >"$tmp/quit.txt"
"$game" --headless --frames 10 --save-dir "$tmp/sf" --input "$tmp/quit.txt" --screenshot "5:$tmp/late.png" >"$tmp/out" 2>&1; rc=$?
check "a screenshot the run never reached exits 1" '[ $rc -eq 1 ] && grep -q "the run ended before frame 5" "$tmp/out" && [ ! -e "$tmp/late.png" ]'

env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$game" --frames 2 --save-dir "$tmp/nd" >"$tmp/out" 2>&1; rc=$?
check "no display and no --headless exits 1 and says so" '[ $rc -eq 1 ] && grep -q "no display found" "$tmp/out" && grep -q -- "--headless" "$tmp/out"'

truncate -s 17M "$tmp/huge.txt"
for input in "$tmp" /proc/self/mem /dev/zero "$tmp/huge.txt" "$tmp/no-such-script.txt"; do
  timeout 60 "$game" --headless --frames 2 --save-dir "$tmp/in" --input "$input" >"$tmp/out" 2>&1; rc=$?
  check "--input $input exits 2 naming it" '[ $rc -eq 2 ] && grep -q "cannot read the input script \"$input\"" "$tmp/out"'
done

for args in "--seed 1 --seed 2" "--frames 1 --frames 2" "--input a --input b" "--save-dir a --save-dir b" "--dump-state a --dump-state b"; do
  "$game" --headless $args >"$tmp/out" 2>&1; rc=$?
  check "repeated ${args%% *} exits 2" '[ $rc -eq 2 ] && grep -q -- "${args%% *} is given twice" "$tmp/out"'
done
for opt in --seed --frames --input --save-dir --dump-state --screenshot; do
  "$game" --headless "$opt" "" >"$tmp/out" 2>&1; rc=$?
  check "empty $opt exits 2" '[ $rc -eq 2 ] && grep -q -- "$opt needs a value, got an empty one" "$tmp/out"'
done
"$game" --headless --frames 60 --screenshot "60:$tmp/never.png" >"$tmp/out" 2>&1; rc=$?
check "a screenshot past --frames exits 2" '[ $rc -eq 2 ] && grep -q "past the last one, 59 (--frames 60)" "$tmp/out"'

"$game" "--$(printf '\033]0;pwned\007')$(head -c 100000 /dev/zero | tr '\0' x)" >"$tmp/out" 2>&1; rc=$?
check "a bad option is quoted short and escaped" '[ $rc -eq 2 ] && grep -q "unknown option: \"--\\\\x1b]0;pwned\\\\x07x*\"... (100012 bytes)" "$tmp/out" && ! grep -q "$(printf "\033")" "$tmp/out" && [ "$(head -1 "$tmp/out" | wc -c)" -lt 200 ]'
# A save that cannot be written: the run goes on to its end, says why and exits 1.
echo "in the way" >"$tmp/not-a-folder"
"$game" --headless --seed 3 --frames 60 --dev --input "$(dirname "$0")/../replays/settings_page.txt" \
  --save-dir "$tmp/not-a-folder" --dump-state "$tmp/unsaved.json" >"$tmp/out" 2>&1; rc=$?
check "a failed save exits 1 with the reason, the run played to its end" \
  '[ $rc -eq 1 ] && grep -q "could not be saved in $tmp/not-a-folder: the save folder is not a folder" "$tmp/out" && grep -q "\"frame\": 60" "$tmp/unsaved.json"'

"$game" --version >"$tmp/out" 2>&1; rc=$?
check "--version prints the one version" '[ $rc -eq 0 ] && grep -qx "zorvane [0-9]*\.[0-9]*\.[0-9]*" "$tmp/out"'
exit $fail
