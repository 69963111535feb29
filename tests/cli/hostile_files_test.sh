#!/usr/bin/env bash
# Runs of the game against a hostile machine: a file-size limit, outside paths full of
# control bytes, scripts near the size limit (their memory is checked only with "memory"
# as the second argument: a sanitizer's allocator keeps freed memory on purpose).
set -u
game="$1"; here="$(dirname "$0")"; mode="${2:-}"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; else echo "ok: $1"; fi; }

# Continue on the title hologram enters Idle, which saves.
mkdir -p "$tmp/fsize"
cp "$here/../replays/fixtures/continued_game.json" "$tmp/fsize/savedgame1.save"
printf '10 down 540 1200\n11 up\n' >"$tmp/continue.txt"
(ulimit -f 4; "$game" --headless --frames 60 --input "$tmp/continue.txt" --save-dir "$tmp/fsize") >"$tmp/out" 2>&1; rc=$?
check "a file-size limit fails the save (exit 1, the run played out), not the game, and the old save stays" \
  '[ $rc -eq 1 ] && grep -q "File too large" "$tmp/out" && grep -q "the game could not be saved" "$tmp/out" && cmp -s "$tmp/fsize/savedgame1.save" "$here/../replays/fixtures/continued_game.json"'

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

# A script is held once, not as a list of its events: the run's peak grows by at most a
# few times the script's size over a one-line script's.
if [ "$mode" = memory ]; then
  python3 - "$game" "$tmp" <<'PY' || fail=1
import os, subprocess, sys
game, tmp = sys.argv[1:]
size = 15 << 20
scripts = {"short lines": "0 up\n" * (size // 5), "one line of words": "0 text " + "a " * ((size - 8) // 2) + "\n",
           "keys": "0 key Z\n" * (size // 8)}
def peak_kb(script):
    with open(f"{tmp}/script.txt", "w") as f:
        f.write(script)
    run = subprocess.Popen([game, "--headless", "--frames", "2", "--input", f"{tmp}/script.txt", "--save-dir",
                            f"{tmp}/mem"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(run.pid, 0)  # this run's own peak
    assert status == 0, status
    return usage.ru_maxrss
base = peak_kb("0 up\n")
ok = True
for name, script in scripts.items():
    grown = (peak_kb(script) - base) / 1024
    good = grown < 4 * len(script) / (1 << 20)
    ok = ok and good
    print(f"{'ok' if good else 'FAIL'}: a {len(script) >> 20} MiB script of {name} adds {grown:.0f} MB to the run's peak")
sys.exit(0 if ok else 1)
PY
fi

exit $fail
